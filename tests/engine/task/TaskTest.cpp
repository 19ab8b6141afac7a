/*
 * Drives coroutine tasks through a frame loop and checks when they resume, how they fail and when
 * they are dropped. Each test starts tasks, steps whole frames and then compares task states, logs
 * or counters, so nothing depends on wall-clock time. A task runs inside the call that creates it
 * up to its first suspension, and later pieces run in the loop's Tasks phase. Tasks may have an
 * owner, and the ownership tests end that owner and check that its tasks stop. The scheduler, the
 * clock and the log sink are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Task.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    // The scheduler must be added to this loop, otherwise no frame would resume a suspended task.
    void SetUp() override {
        Time::Reset();
        _loop.AddSystem(&TaskScheduler::Instance());
        _loop.SetScene(&_scene);
    }
    void TearDown() override {
        // Leftover tasks go first: the scheduler outlives the test, while the scene, counters and
        // closures those tasks refer to do not.
        TaskScheduler::Instance().Clear();
        _loop.RemoveSystem(&TaskScheduler::Instance());
        // A test that fails an ASSERT while time stands still returns early, so the scale is
        // restored here and not only in the test.
        Time::SetTimeScale(1);
        Log::SetSink(nullptr, nullptr);
    }
    // Steps of 1/60 s, so 3 frames make 50 ms and 6 frames 100 ms of game time at scale 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _loop.RunFrame(1.0 / 60.0);
    }

    Scene _scene;
    FrameLoop _loop;
};

// A component whose member coroutines own their tasks.
class Worker : public Component {
public:
    std::vector<std::string> Steps;
    // "begin" is logged inside the call itself and "end" only after the delay, so Steps shows how
    // far the body got.
    Task<int> Wait(int ms, int value) {
        Steps.push_back("begin");
        co_await Delay(ms);
        Steps.push_back("end");
        co_return value;
    }
    Task<void> Forever() {
        // Has no exit of its own; the task ends only by being dropped.
        for (;;) {
            co_await NextFrame();
            Steps.push_back("frame");
        }
    }
};

// The message is taken by value so that it lives in the coroutine frame; a reference to the
// caller's temporary would dangle after the suspension.
Task<void> Throwing(std::string message) {
    // Suspending first makes the throw happen during a later frame, when the caller already holds,
    // awaits or has detached the task.
    co_await NextFrame();
    throw std::runtime_error(message);
}

struct LogCapture {
    std::vector<std::string> Lines;
    LogCapture() {
        // The lambda captures nothing, so the object travels through the self pointer; a
        // LogCapture must therefore stay at its address while it is installed.
        Log::SetSink([](LogLevel, std::string_view line,
                        void* self) { static_cast<LogCapture*>(self)->Lines.emplace_back(line); },
                     this);
    }
    bool Contains(const std::string& text) const {
        for (auto& l : Lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace

TEST_F(TaskTest, StartsEagerlyAndRunsToItsFirstRealSuspension) {
    std::vector<std::string> log;
    // A lambda coroutine reaches its captures through the closure object, so body has to be a
    // named local that outlives the task; the other capturing lambdas here follow the same rule.
    auto body = [&]() -> Task<int> {
        log.push_back("a");
        co_await WaitUntil([] { return true; }); // holds already: no suspension
        co_await MakeSignal();                   // a fresh signal has not fired: suspends
        log.push_back("b");
        co_return 1;
    };
    Task<int> t = body();
    // No frame has run yet, so "a" can only come from the call itself.
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_FALSE(t.IsDone());

    auto immediate = []() -> Task<int> { co_return 7; };
    Task<int> done = immediate();
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(done.Result(), 7);
}

TEST_F(TaskTest, NextFrameResumesInTheFollowingFramesTasksPhase) {
    int resumed = 0;
    auto body = [&]() -> Task<void> {
        co_await NextFrame();
        resumed = int(Time::FrameCount());
    };
    Frames(1);
    // Read between frames: if the count is N here, the wait must resume in frame N + 1.
    uint64_t started = Time::FrameCount();
    Task<void> t = body();
    Frames(1);
    EXPECT_EQ(uint64_t(resumed), started + 1);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

// A wait begun in this frame's update must not resume in this frame's Tasks phase.
TEST_F(TaskTest, NextFrameBegunDuringUpdateWaitsForTheNextFrame) {
    class Starter : public Component {
    public:
        uint64_t StartedIn = 0, ResumedIn = 0;
        Task<void> Wait() {
            co_await NextFrame();
            ResumedIn = Time::FrameCount();
        }

    protected:
        void OnUpdate() override {
            // StartedIn doubles as the "already started" flag, with 0 meaning not yet; without the
            // check every update would begin another wait and overwrite both numbers.
            if (StartedIn) return;
            StartedIn = Time::FrameCount();
            Wait().Forget();
        }
    };
    Starter& s = _scene.CreateObject("Starter").AddComponent<Starter>();
    Frames(3);
    ASSERT_NE(s.StartedIn, 0u);
    EXPECT_EQ(s.ResumedIn, s.StartedIn + 1);
}

TEST_F(TaskTest, DelayRunsOnGameTimeAndStandsStillAtTimeScaleZero) {
    SceneObject& o = _scene.CreateObject("Worker");
    Worker& w = o.AddComponent<Worker>();
    Task<int> t = w.Wait(100, 5);
    Time::SetTimeScale(0);
    // A full second of frames, ten times the delay, must not bring it any closer while the scale
    // is 0.
    Frames(60);
    EXPECT_FALSE(t.IsDone());
    Time::SetTimeScale(1);
    // Six frames would be 100 ms exactly, so the checks sit at five and seven, clear of rounding
    // at the boundary.
    Frames(5); // 83 ms
    EXPECT_FALSE(t.IsDone());
    Frames(2); // 117 ms
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 5);
    EXPECT_EQ(w.Steps, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(TaskTest, ExceptionReachesTheAwaiter) {
    std::string caught;
    auto outer = [&]() -> Task<void> {
        try {
            co_await Throwing("boom");
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    Task<void> t = outer();
    Frames(2);
    EXPECT_EQ(caught, "boom");
    // The exception was caught inside outer, so its own task counts as successful, not faulted.
    EXPECT_TRUE(t.IsCompletedSuccessfully());

    // Awaited from outside a coroutine, Result() rethrows.
    Task<void> failing = Throwing("late");
    Frames(2);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(TaskTest, DetachedTaskExceptionIsLoggedAndEndsOnlyThatTask) {
    LogCapture capture;
    SceneObject& o = _scene.CreateObject("Worker");
    Worker& w = o.AddComponent<Worker>();
    Task<void> other = w.Forever();
    // With the handle given up nobody can await the failure, so the log is where it has to show.
    Throwing("detached failure").Forget();
    Frames(3);
    EXPECT_TRUE(capture.Contains("detached failure"));
    // One step per frame: the throw in the first frame did not cut short that Tasks phase or later
    // ones.
    EXPECT_EQ(w.Steps.size(), 3u);
    EXPECT_FALSE(other.IsDone());
}

TEST_F(TaskTest, TaskOfDestroyedOwnerIsNeverResumedAndItsAwaiterHearsOfIt) {
    SceneObject& o = _scene.CreateObject("Worker");
    Worker& w = o.AddComponent<Worker>();
    std::string awaiterSaw;
    // This task is not the worker's: it only awaits one of the worker's tasks, so it survives the
    // destruction and receives the cancellation as an exception.
    auto awaiter = [&]() -> Task<void> {
        try {
            co_await w.Wait(50, 1);
            awaiterSaw = "result";
        } catch (const TaskCanceledError& e) {
            awaiterSaw = e.what();
        }
    };
    Task<void> t = awaiter();
    Task<void> forever = w.Forever();
    size_t live = TaskScheduler::Instance().LiveCount();
    // o and w dangle once the object is freed, so the checks below use only locals and task
    // handles.
    Destroy(o);
    // Ten frames are about 167 ms, well past the 50 ms wait, which would have set "result" had it
    // still been resumed.
    Frames(10); // freed at the end of the first; its tasks dropped in the next Tasks phase
    EXPECT_NE(awaiterSaw.find("Worker"), std::string::npos) << awaiterSaw;
    EXPECT_NE(awaiterSaw.find("is gone"), std::string::npos) << awaiterSaw;
    EXPECT_TRUE(forever.IsCanceled());
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_LT(TaskScheduler::Instance().LiveCount(), live);
}

// Owned by its first parameter, though the body never touches it.
Task<void> CountFrames(Worker*, int& ticks) {
    // ticks is used by reference across suspensions, so the caller's counter must outlive the
    // task.
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

TEST_F(TaskTest, FreeTasksTakeTheirOwnerFromAComponentParameterOrTheirStarter) {
    // One counter for each way to get an owner: an enclosing TaskOwnerScope, a component
    // parameter, and being started by an owned task.
    int scoped = 0, byParameter = 0, inherited = 0;
    auto counter = [](int& ticks) -> Task<void> {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    auto starter = [&]() -> Task<void> {
        counter(inherited).Forget(); // started inside a task body: takes its owner
        // starter finishes after one frame, yet the counter it started goes on, so inherited
        // ownership does not depend on the starting task still running.
        co_await NextFrame();
    };
    SceneObject& o = _scene.CreateObject("Owner");
    Worker& w = o.AddComponent<Worker>();
    {
        TaskOwnerScope scope(w);
        counter(scoped).Forget();
        starter().Forget();
    }
    // Called after the scope has closed, so the owner can only come from the &w argument.
    CountFrames(&w, byParameter).Forget();
    Frames(2);
    EXPECT_EQ(scoped, 2);
    EXPECT_EQ(byParameter, 2);
    EXPECT_EQ(inherited, 2);
    Destroy(o);
    // Five more frames would bring the counters to 7 if the tasks were not dropped with their
    // owner.
    Frames(5);
    // The frame that destroyed the owner still ran them; none after.
    EXPECT_EQ(scoped, 3);
    EXPECT_EQ(byParameter, 3);
    EXPECT_EQ(inherited, 3);
}

TEST_F(TaskTest, TokenOwnerDropsTasksWhenReleased) {
    struct Service {
        int Count = 0;
        Task<void> Run() {
            for (;;) {
                co_await NextFrame();
                ++Count;
            }
        }
    };
    auto service = std::make_shared<Service>();
    // The token is separate from the service so that the owner can expire while Count stays
    // readable.
    auto token = std::make_shared<char>();
    // Registered before Run() is called, so the service is already a known owner when its task
    // starts.
    TaskScheduler::Instance().RegisterOwner(service.get(), token, typeid(Service));
    Task<void> t = service->Run();
    Frames(2);
    EXPECT_EQ(service->Count, 2);
    token.reset();
    // Called directly, so the cancellation can be checked without running a frame.
    TaskScheduler::Instance().DropDeadOwners();
    EXPECT_TRUE(t.IsCanceled());
    Frames(2);
    EXPECT_EQ(service->Count, 2);
    // The scheduler keeps a raw address, so the entry is removed before the service is freed and
    // that address can be reused.
    TaskScheduler::Instance().UnregisterOwner(service.get());
}

TEST_F(TaskTest, SignalResumesItsAwaiterWhenFired) {
    SignalPtr signal = MakeSignal();
    bool resumed = false;
    auto body = [&]() -> Task<void> {
        co_await signal;
        resumed = true;
    };
    Task<void> t = body();
    Frames(3);
    EXPECT_FALSE(resumed);
    signal->Fire();
    EXPECT_FALSE(resumed); // continuations run in the Tasks phase
    Frames(1);
    EXPECT_TRUE(resumed);

    // A fired or null signal does not suspend.
    auto already = [&]() -> Task<int> {
        co_await signal;
        co_await SignalPtr();
        co_return 3;
    };
    // No frame runs between the call and Result(), so either await suspending would leave no value
    // to read.
    EXPECT_EQ(already().Result(), 3);
}

TEST_F(TaskTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
    bool flag = false;
    int phase = 0;
    auto body = [&]() -> Task<void> {
        co_await WaitUntil([&] { return flag; });
        phase = 1;
        co_await WaitWhile([&] { return flag; });
        phase = 2;
    };
    Task<void> t = body();
    Frames(3);
    EXPECT_EQ(phase, 0);
    flag = true;
    Frames(1);
    // flag is still true when the second wait begins, so the body stops at phase 1 and does not
    // fall through to 2.
    EXPECT_EQ(phase, 1);
    flag = false;
    Frames(1);
    EXPECT_EQ(phase, 2);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndKeepsListOrder) {
    SceneObject& o = _scene.CreateObject("Worker");
    Worker& w = o.AddComponent<Worker>();
    std::vector<Task<int>> tasks;
    // The delays end in the opposite order to the list. After 3 frames (50 ms) the 100 ms one is
    // still pending; after 8 (133 ms) all are over, and the results must still read 1, 2, 3.
    tasks.push_back(w.Wait(100, 1));
    tasks.push_back(w.Wait(20, 2));
    tasks.push_back(w.Wait(0, 3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    Frames(3);
    EXPECT_FALSE(all.IsDone());
    Frames(5);
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskTest, AwaitingResultTwiceIsAnError) {
    auto immediate = []() -> Task<int> { co_return 1; };
    Task<int> t = immediate();
    EXPECT_EQ(t.Result(), 1);
    // Result() gives the value out once; the second call throws even though the task completed
    // successfully.
    EXPECT_THROW(t.Result(), InvalidOperationError);
}
