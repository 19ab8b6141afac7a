// Routines: synchronous first step, waits on game time, fixed steps and conditions, resume
// order, lifetime tied to the owner's object, and stopping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
using Routines = SceneFixture;

// Appends the game time to a log entry. The %g format drops trailing zeros, so 0.5 reads "@0.5"
// and 1.0 reads "@1", which is how the expected logs spell them.
std::string At(const std::string& what) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "@%g", Time::GameTime());
    return what + buf;
}

// Logs one entry per frame and then an end mark, so a count of 2 suspends twice and makes three
// entries. With a count of 0 it never suspends and ends inside StartRoutine. The name is taken by
// value because the routine outlives the caller's string.
Routine CountFrames(HookLog* log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        log->push_back(name + ":" + std::to_string(i));
        co_await NextFrame();
    }
    log->push_back(name + ":end");
}

// Waits twice on a descriptor that it holds by pointer, so the descriptor must outlive the
// routine. The second wait is measured from the first resume: begun at 0 with half a second, it
// resumes at 0.5 and then at 1.
Routine WaitOnShared(HookLog* log, std::string name, const WaitForSeconds* wait) {
    log->push_back(At(name + " waits"));
    co_await *wait;
    log->push_back(At(name + " resumes"));
    co_await *wait;
    log->push_back(At(name + " resumes"));
}

TEST_F(Routines, TheFirstStepRunsInsideStartRoutine) {
    Recorder& r = AddRecorded("R");
    RoutineHandle h = r.StartRoutine(CountFrames(&log, "c", 2));
    // Nothing has advanced the loop yet, so this entry can only come from the StartRoutine call
    // itself.
    EXPECT_EQ(log.back(), "c:0");
    EXPECT_TRUE(r.IsRoutineRunning(h));
    log.clear();
    r.RecordFrameHooks = false;
    Frame();
    EXPECT_EQ(log, (HookLog{"R:Start", "c:1"}));
    Frame();
    EXPECT_EQ(log.back(), "c:end");
    EXPECT_FALSE(r.IsRoutineRunning(h));
    EXPECT_EQ(RoutineScheduler::Instance().ActiveCount(), 0u);
}

TEST_F(Routines, ANextFrameWaitBegunDuringUpdateResumesInTheNextFrame) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    r.On(Hook::Update, [&](Recorder& self) {
        self.StartRoutine(CountFrames(&log, "u", 1));
        // The hook removes itself so that later frames do not start further routines.
        self.On(Hook::Update, nullptr);
    });
    Frame();
    // Waiting routines are resumed after Update within a frame, so a wait begun in Update could be
    // served in the same frame. The missing "u:end" shows that it is not.
    EXPECT_EQ(log, (HookLog{"R:Wake", "R:Enable", "R:Start", "u:0"}));
    Frame();
    EXPECT_EQ(log.back(), "u:end");
}

TEST_F(Routines, OneWaitForSecondsIsSharedByRoutinesStartedAtDifferentTimes) {
    // An eighth of a second is exact in binary, so the summed clock has no rounding error and the
    // times can be compared as text.
    FrameDelta = 0.125;
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    const WaitForSeconds half(0.5f);
    log.clear();
    // All three share one descriptor but begin at 0, 0.25 and 0.375. Each deadline must therefore
    // belong to the waiting routine; one kept in the descriptor would be overwritten by the next
    // user.
    r.StartRoutine(WaitOnShared(&log, "A", &half));
    Frames(2);
    r.StartRoutine(WaitOnShared(&log, "B", &half));
    Frame();
    r.StartRoutine(WaitOnShared(&log, "C", &half));
    Frames(10);
    EXPECT_EQ(log, (HookLog{"A waits@0", "R:Start", "B waits@0.25", "C waits@0.375", "A resumes@0.5",
                            "B resumes@0.75", "C resumes@0.875", "A resumes@1", "B resumes@1.25",
                            "C resumes@1.375"}));
    EXPECT_FLOAT_EQ(half.Seconds(), 0.5f) << "the descriptor is not changed by its users";
}

// At 60 frames a second the clock is a sum of inexact deltas; a wait still ends on the frame at
// which its time has passed, not one later.
TEST_F(Routines, WaitsEndOnTheFrameTheirTimeIsReachedAt60Fps) {
    FrameDelta = 1.0 / 60;
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    uint64_t half = 0, two = 0, realTwo = 0;
    auto waiter = [](float seconds, bool real, uint64_t* frame) -> Routine {
        if (real)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        *frame = Time::FrameCount();
    };
    r.StartRoutine(waiter(0.5f, false, &half));
    r.StartRoutine(waiter(2.0f, false, &two));
    r.StartRoutine(waiter(2.0f, true, &realTwo));
    // Ten frames more than the longest wait needs, so a wait that ends late records 121 instead of
    // leaving its 0 in place, and the failure shows by how much it missed.
    Frames(130);
    EXPECT_EQ(half, 30u);
    EXPECT_EQ(two, 120u);
    EXPECT_EQ(realTwo, 120u);
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroWhileFrameAndRealtimeWaitsGoOn) {
    FrameDelta = 0.125;
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    const WaitForSeconds quarter(0.25f);
    r.StartRoutine(WaitOnShared(&log, "game", &quarter));
    r.StartRoutine([](HookLog* log) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        log->push_back("realtime");
    }(&log));
    r.StartRoutine([](HookLog* log) -> Routine {
        for (int i = 0; i < 3; ++i)
            co_await NextFrame();
        log->push_back("three frames");
    }(&log));
    Frame(); // 0.125 of 0.25 elapsed
    Time::SetTimeScale(0);
    r.StartRoutine([](HookLog* log) -> Routine {
        co_await WaitForFixedStep();
        log->push_back("fixed");
    }(&log));
    // Drops the entries of the set-up and first frame, leaving what happens while game time stands
    // still.
    log.clear();
    Frames(6);
    // One frame has already run, so the third NextFrame ends in the second of these six frames.
    // The realtime wait needs four frames of 0.125 and ends in the third, hence this order. The
    // fixed-step wait stays pending because no step runs at scale zero.
    EXPECT_EQ(log, (HookLog{"three frames", "realtime"}));
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.125);

    Time::SetTimeScale(1);
    log.clear();
    Frame();
    // The fixed steps run before the frame waits are resumed, so "fixed" comes first. The game
    // wait had 0.125 left, which this frame supplies.
    EXPECT_EQ(log, (HookLog{"fixed", "game resumes@0.25"}));
}

TEST_F(Routines, FixedStepWaitsResumeOncePerStepAfterTheFixedHooks) {
    Recorder& r = AddRecorded("R");
    // A frame of length zero runs Start without any fixed step, so neither shows up in the log
    // checked below.
    Frame(0.0);
    r.StartRoutine([](HookLog* log) -> Routine {
        for (;;) {
            co_await WaitForFixedStep();
            // Adding 0.5 rounds to the nearest millisecond, so a float slightly under 0.02 still
            // prints as 20.
            log->push_back("fixed dt=" + std::to_string(int(Time::DeltaTime() * 1000 + 0.5f)) + "ms");
        }
    }(&log));
    log.clear();
    // Three steps of 0.02. The wait begun while resuming in one step belongs to the next, which
    // gives one routine entry after each FixedStep hook.
    Frame(0.06);
    EXPECT_EQ(loop.LastFixedSteps(), 3);
    EXPECT_EQ(log, (HookLog{"R:FixedStep", "fixed dt=20ms", "R:FixedStep", "fixed dt=20ms", "R:FixedStep",
                            "fixed dt=20ms", "R:Update", "R:LateUpdate"}));
}

TEST_F(Routines, RoutinesInOnePhaseResumeInTheOrderTheyBeganWaiting) {
    // The frame length equals the timed wait in A, so A comes due in every frame, just as B does.
    FrameDelta = 0.125;
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    bool open = false;
    auto waiter = [](HookLog* log, std::string name, int kind, bool* flag) -> Routine {
        for (int i = 0; i < 2; ++i) {
            if (kind == 0)
                co_await NextFrame();
            else if (kind == 1)
                co_await WaitForSeconds(0.125f);
            else
                co_await WaitUntil([flag] { return *flag; });
            log->push_back(name);
        }
    };
    // Begun waiting in the order C, A, B, on three kinds of frame wait that all come due at once.
    r.StartRoutine(waiter(&log, "C", 2, &open));
    r.StartRoutine(waiter(&log, "A", 1, &open));
    r.StartRoutine(waiter(&log, "B", 0, &open));
    // The flag is false while the routines start, so C has to wait like the others. The predicate
    // holds a pointer to it and so sees the change.
    open = true;
    log.clear();
    Frames(2);
    // Each routine begins its second wait as it resumes from the first, so the order C, A, B
    // carries over into the next frame.
    EXPECT_EQ(log, (HookLog{"R:Start", "C", "A", "B", "C", "A", "B"}));
}

TEST_F(Routines, ARoutineStartedByAResumingRoutineWaitsItsTurn) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    r.StartRoutine([](Recorder* owner, HookLog* log) -> Routine {
        co_await NextFrame();
        owner->StartRoutine(CountFrames(log, "inner", 1));
        log->push_back("outer");
    }(&r, &log));
    log.clear();
    Frame();
    // The inner routine's first step runs inside the outer one's StartRoutine call, so it logs
    // before "outer". Its own wait then begins while routines are being resumed, and that same
    // pass must not pick it up.
    EXPECT_EQ(log, (HookLog{"R:Start", "inner:0", "outer"}));
    Frame();
    EXPECT_EQ(log.back(), "inner:end");
}

TEST_F(Routines, EndedByDeactivatingTheObjectButNotByDisablingTheComponent) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    RoutineHandle h = r.StartRoutine(CountFrames(&log, "c", 100));
    Frame();
    r.SetEnabled(false);
    log.clear();
    Frame();
    EXPECT_EQ(log, (HookLog{"c:2"})) << "a disabled component's routine keeps running";
    EXPECT_TRUE(r.IsRoutineRunning(h));

    r.SetEnabled(true);
    SceneObject& parent = scene.CreateObject("Parent");
    // With the object under a parent, its own active flag stays set and only the parent's state
    // changes, which is the less direct way for an owner to become inactive.
    r.GetTransform().SetParent(&parent.GetTransform());
    log.clear();
    parent.SetActive(false); // the owner's object leaves the hierarchy-active state via its parent
    EXPECT_FALSE(r.IsRoutineRunning(h));
    parent.SetActive(true);
    // Three frames give a routine that was merely paused the chance to log again.
    Frames(3);
    EXPECT_EQ(log, (HookLog{"R:Disable", "R:Enable"})) << "an ended routine never comes back";
    EXPECT_EQ(r.RoutineCount(), 0u);
}

TEST_F(Routines, EndedWhenTheOwnerIsDestroyedAtTheEndOfTheFrame) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    RoutineHandle h = r.StartRoutine(CountFrames(&log, "c", 100));
    r.On(Hook::Update, [](Recorder& self) { Destroy(self.GetSceneObject()); });
    log.clear();
    Frame();
    // Destroy is called in Update, yet the routine still resumes later in that frame; the object
    // is taken down after that.
    EXPECT_EQ(log, (HookLog{"R:Start", "c:1", "R:Disable", "R:Destroy"}))
        << "it still runs in its last frame";
    // The owner is gone by now, so the scheduler is asked instead of the component.
    EXPECT_FALSE(RoutineScheduler::Instance().IsRunning(h));
    EXPECT_EQ(RoutineScheduler::Instance().ActiveCount(), 0u);
}

TEST_F(Routines, StoppingFromInsideFinishesTheStepAndNeverResumes) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    // The handle is known only once StartRoutine returns, after the first step has run. The
    // routine gets its address and reads it after a frame's wait, by which time it has been filled
    // in.
    RoutineHandle self;
    RoutineHandle h = r.StartRoutine([](Recorder* owner, RoutineHandle* me, HookLog* log) -> Routine {
        co_await NextFrame();
        owner->StopRoutine(*me);
        log->push_back("rest of the step");
        co_await NextFrame();
        log->push_back("never");
    }(&r, &self, &log));
    self = h;
    log.clear();
    // Stopping does not unwind the step in progress, so the entry after StopRoutine is still
    // logged. The frames that follow show that the next wait is not resumed.
    Frames(3);
    EXPECT_EQ(log, (HookLog{"R:Start", "rest of the step"}));
    EXPECT_FALSE(r.IsRoutineRunning(h));
    EXPECT_EQ(RoutineScheduler::Instance().ActiveCount(), 0u);
}

TEST_F(Routines, StoppingAFinishedStoppedOrStaleHandleDoesNothing) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    // A count of 0 finishes the routine before the handle is even returned, so this handle is
    // stale from the start.
    RoutineHandle done = r.StartRoutine(CountFrames(&log, "done", 0));
    EXPECT_FALSE(r.IsRoutineRunning(done));
    RoutineHandle stopped = r.StartRoutine(CountFrames(&log, "stopped", 10));
    r.StopRoutine(stopped);
    // A newcomer may reuse the stale handles' slot; they must not reach it.
    RoutineHandle live = r.StartRoutine(CountFrames(&log, "live", 2));
    r.StopRoutine(done);
    r.StopRoutine(stopped);
    r.StopRoutine(stopped);
    r.StopRoutine(RoutineHandle{});
    EXPECT_TRUE(r.IsRoutineRunning(live));
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (HookLog{"R:Start", "live:1", "live:end"}));
}

TEST_F(Routines, AwaitingAnotherRoutineAndConditions) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    RoutineHandle inner = r.StartRoutine(CountFrames(&log, "inner", 2));
    int counter = 0;
    r.StartRoutine([](HookLog* log, RoutineHandle other, int* counter) -> Routine {
        co_await other;
        log->push_back("after inner");
        co_await WaitWhile([counter] { return *counter < 5; });
        log->push_back("counter reached 5");
    }(&log, inner, &counter));
    // The counter goes up once per frame, so it reaches 5 in the fifth of the six frames below,
    // well after the inner routine has ended.
    r.On(Hook::Update, [&](Recorder&) { ++counter; });
    log.clear();
    Frames(6);
    EXPECT_EQ(log, (HookLog{"R:Start", "inner:1", "inner:end", "after inner", "counter reached 5"}));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Recorder& r = AddRecorded("R");
    r.RecordFrameHooks = false;
    r.StartRoutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }());
    RoutineHandle other = r.StartRoutine(CountFrames(&log, "other", 3));
    const int errorsBefore = Log::ErrorCount();
    const LogLevel level = Log::Level();
    // Silences the expected error. The count still rises with logging off, which is what the test
    // relies on.
    Log::SetLevel(LogLevel::Off);
    Frames(2);
    Log::SetLevel(level);
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    // After two frames the other routine is still waiting, as it needs three to finish, so the
    // failure next to it did not disturb it.
    EXPECT_TRUE(r.IsRoutineRunning(other));
    EXPECT_EQ(RoutineScheduler::Instance().ActiveCount(), 1u);
}

TEST_F(Routines, AnInactiveObjectCannotStartRoutines) {
    Recorder& r = AddRecorded("R");
    r.GetSceneObject().SetActive(false);
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::Off);
    // Calling CountFrames creates the routine without running its body. Since the start is
    // refused, not even the first entry is logged.
    RoutineHandle h = r.StartRoutine(CountFrames(&log, "never", 1));
    Log::SetLevel(level);
    EXPECT_FALSE(h);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never:0"), 0);
}

} // namespace
