// The frame loop: phase order, fixed steps per frame with the remainder carried, and clocks.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
using FrameLoopTest = SceneFixture;

// Logs every phase it is run in, as a global or as a scene system.
class PhaseRecorder : public SceneSystem {
public:
    PhaseRecorder(Scene& scene, HookLog& log, std::string prefix)
        : SceneSystem(scene), _log(&log), _prefix(std::move(prefix)) {}
    // Every bit is set, so the recorder asks for all phases and the log shows the complete order.
    uint32_t Phases() const override { return ~0u; }
    void RunPhase(FramePhase phase) override {
        static const std::pair<FramePhase, const char*> names[] = {
            {FramePhase::Input, "Input"},     {FramePhase::FixedTick, "FixedTick"},
            {FramePhase::Physics, "Physics"}, {FramePhase::Tick, "Tick"},
            {FramePhase::Tasks, "Tasks"},     {FramePhase::Tweens, "Tweens"},
            {FramePhase::Render, "Render"}};
        for (auto& [p, name] : names)
            if (p == phase) _log->push_back(_prefix + name);
    }

private:
    HookLog* _log;
    std::string _prefix;
};

// Both recorders log to the same list as the component hooks and the routines, so one comparison
// fixes the whole interleaving. Within a phase the global system comes before the scene's, and
// component hooks come before both.
TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    PhaseRecorder global(scene, log, "global:");
    loop.AddSystem(&global);
    scene.EnsureSystem<PhaseRecorder>(log, "scene:");
    Recorder& r = AddRecorded("R");
    // The log is passed as a parameter because parameters are copied into the coroutine frame. A
    // captured pointer would live in the lambda object, which is gone by the time the routine
    // resumes.
    r.StartRoutine([](HookLog* log) -> Routine {
        co_await WaitForFixedStep();
        log->push_back("fixed routine");
    }(&log));
    r.StartRoutine([](HookLog* log) -> Routine {
        co_await NextFrame();
        log->push_back("frame routine");
    }(&log));
    r.On(Hook::LateUpdate, [](Recorder& self) { Destroy(self.GetSceneObject()); });
    loop.SetEndOfFrame([&] { log.push_back("end of frame"); });
    // Drops the entries made while the object was being created, so the comparison covers the
    // frame alone.
    log.clear();
    // A delta of 0.02 is exactly one fixed step, so each fixed phase appears once in the expected
    // log.
    Frame(0.02);
    // The recorder is a local of this test while the loop belongs to the fixture, so it must be
    // taken out before it goes out of scope.
    loop.RemoveSystem(&global);
    EXPECT_EQ(log, (HookLog{"global:Input",     "scene:Input",     "R:Start",        "R:FixedStep",
                            "global:FixedTick", "scene:FixedTick", "global:Physics", "scene:Physics",
                            "fixed routine",    "R:Update",        "global:Tick",    "scene:Tick",
                            "frame routine",    "global:Tasks",    "scene:Tasks",    "global:Tweens",
                            "scene:Tweens",     "R:LateUpdate",    "R:Disable",      "R:Destroy",
                            "end of frame",     "global:Render",   "scene:Render"}));
}

TEST_F(FrameLoopTest, FixedStepsPerFrameCarryTheRemainder) {
    struct Case {
        const char* name;
        float timeScale;
        std::vector<double> deltas;
        std::vector<int> steps;
    };
    // Steps are 0.02 long. In the first row 0.05 gives 2 steps and leaves 0.01, the next frame has
    // 0.06 and gives 3, and the last gives 2 again. In the capped row 0.1 at scale 2 is 10 steps:
    // 8 run and the other 2 follow in the frame of length 0. After the stall of 1.0, 50 steps are
    // due, 8 run, and the backlog is cut to 8 more.
    const Case cases[] = {
        {"scale 1", 1, {0.05, 0.05, 0.05}, {2, 3, 2}},
        {"scale 1, short frames", 1, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
        {"scale 2", 2, {0.05, 0.05, 0.03}, {5, 5, 3}},
        {"scale 0", 0, {0.05, 0.1, 1.0}, {0, 0, 0}},
        {"scale 2 over the cap of 8", 2, {0.1, 0.0, 0.01}, {8, 2, 1}},
        {"a long stall carries at most one more frame of steps", 1, {1.0, 0.0, 0.0}, {8, 8, 0}},
    };
    for (const Case& k : cases) {
        // The rows share one loop, so the carried time must be cleared. The 0.01 left by the first
        // row would otherwise give the second row a step in its first frame.
        Time::Reset();
        loop.ResetAccumulator();
        Time::SetTimeScale(k.timeScale);
        std::vector<int> got;
        for (double d : k.deltas) {
            Frame(d);
            got.push_back(loop.LastFixedSteps());
        }
        EXPECT_EQ(got, k.steps) << k.name;
    }
}

TEST_F(FrameLoopTest, ARemainderCarriedIntoTimeScaleZeroWaitsThere) {
    Frame(0.03); // one step, 0.01 left
    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(loop.LastFixedSteps(), 0);
    EXPECT_NEAR(loop.FixedAccumulator(), 0.01, 1e-6);
    Time::SetTimeScale(1);
    // The waiting 0.01 and this 0.01 make one full step; had the remainder been lost at scale
    // zero, no step would run.
    Frame(0.01);
    EXPECT_EQ(loop.LastFixedSteps(), 1);
}

TEST_F(FrameLoopTest, ClocksReadScaledUnscaledAndFixedTime) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    float fixedDelta = 0, updateDelta = 0, unscaled = 0;
    bool inFixed = false;
    r.On(Hook::FixedStep, [&](Recorder&) {
        fixedDelta = Time::DeltaTime();
        inFixed = Time::InFixedStep();
    });
    r.On(Hook::Update, [&](Recorder&) {
        updateDelta = Time::DeltaTime();
        unscaled = Time::UnscaledDeltaTime();
    });
    Time::SetTimeScale(2);
    // At scale 2 this frame is 0.25 of game time and 0.125 of real time, so the hooks see three
    // different deltas: 0.02 in the fixed step, 0.25 in the update and 0.125 unscaled.
    Frame(0.125);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f) << "a fixed step always reads the fixed step";
    EXPECT_TRUE(inFixed);
    EXPECT_FALSE(Time::InFixedStep());
    EXPECT_FLOAT_EQ(updateDelta, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.125f);
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.125);
    // The mark is set at game time 0.25 and the next frame ends at 0.5, so the time since loading
    // is 0.25, counted in scaled time.
    Time::MarkSceneLoaded();
    Frame(0.125);
    EXPECT_DOUBLE_EQ(Time::TimeSinceSceneLoad(), 0.25);
    EXPECT_EQ(Time::FrameCount(), 2u);

    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0) << "negative scales are refused";
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    Time::SetVSyncCount(-3);
    EXPECT_EQ(Time::VSyncCount(), 0);
}

} // namespace
