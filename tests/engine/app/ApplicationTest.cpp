// The application: scene loads and quits take effect at the end of the frame, the headless
// runner's simulated delta, and exit codes.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Gives each test its own data folder and headless options, plus a factory for small scenes whose
// hooks write into one log. Tests set onBuild to hang their own behaviour on the recorded object.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        dataDir =
            (std::filesystem::temp_directory_path() /
             ("ironescort-app-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        options.Mode = RunMode::Headless;
        options.DataDir = dataDir;
        // Hands on the level already in force, so that the options do not ask for a different one.
        options.Level = Log::Level();
        // The value that the flag "--speed max" stands for.
        options.Speed = 0;
    }
    ~ApplicationTest() override {
        // With an error_code, remove_all reports a failure instead of throwing out of a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        // Time is static; the frame count and target rate of one test would otherwise reach the
        // next.
        Time::Reset();
    }

    // Scenes named "A" and "B" with one recorded object named after the scene.
    Application::SceneFactory Factory() {
        // The lambda reads onBuild when a scene is built, not when the factory is made, so a test
        // may set it after SetSceneFactory but before loading.
        return [this](const std::string& name) -> std::unique_ptr<Scene> {
            if (name == "Broken") throw std::runtime_error("scene 'Broken' has a dangling reference");
            log.push_back("build " + name);
            auto scene = std::make_unique<Scene>(name);
            Recorder& r = scene->CreateObject(name).AddComponent<Recorder>(log);
            // Keeps per-frame hooks out of the log, so that "A:Start" stays the last entry however
            // many frames follow.
            r.RecordFrameHooks = false;
            if (onBuild) onBuild(r);
            return scene;
        };
    }

    std::string dataDir;
    AppOptions options;
    HookLog log;
    std::function<void(Recorder&)> onBuild;
};

TEST_F(ApplicationTest, ASceneLoadRequestedInAHookReplacesTheSceneAtTheEndOfTheFrame) {
    Application app(options);
    app.SetSceneFactory(Factory());
    onBuild = [&](Recorder& r) {
        // B comes from the same factory; without this test it would ask for itself again in each
        // of its updates.
        if (r.Name() == "A")
            r.On(Hook::Update, [&](Recorder&) {
                 app.RequestLoadScene("B");
             }).On(Hook::LateUpdate, [&](Recorder&) { log.push_back("A still runs its frame"); });
    };
    app.LoadSceneNow("A");
    // A Ref turns false once its object is destroyed, which is checked after the swap.
    Ref<SceneObject> oldObject(app.CurrentScene()->Find("A"));
    EXPECT_EQ(Scene::Active(), app.CurrentScene());
    // Drops the entries made while A was loaded, leaving those of the one frame under test.
    log.clear();
    app.StepFrame();
    // The request comes in Update, yet LateUpdate still runs; the swap follows it. B is woken and
    // enabled in this frame, but its Start waits for the next.
    EXPECT_EQ(log, (HookLog{"A:Start", "A still runs its frame", "A:Disable", "A:Destroy", "build B",
                            "B:Wake", "B:Enable"}))
        << "the old scene is gone completely before the new one is built";
    EXPECT_FALSE(oldObject);
    EXPECT_EQ(app.CurrentScene()->Name(), "B");
    EXPECT_EQ(Scene::Active(), app.CurrentScene());
    app.StepFrame();
    EXPECT_EQ(log.back(), "B:Start");
}

// The exception leaves the hook and comes out of StepFrame. Its text must name RequestLoadScene,
// the call that works inside a frame.
TEST_F(ApplicationTest, LoadingASceneNowFromInsideAFrameFailsNamingTheDeferredCall) {
    Application app(options);
    app.SetSceneFactory(Factory());
    onBuild = [&](Recorder& r) { r.On(Hook::Update, [&](Recorder&) { app.LoadSceneNow("B"); }); };
    app.LoadSceneNow("A");
    try {
        app.StepFrame();
        ADD_FAILURE() << "LoadSceneNow inside a frame must throw";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("RequestLoadScene"), std::string::npos) << e.what();
    }
    EXPECT_EQ(app.CurrentScene()->Name(), "A") << "the running scene was left alone";
    // The loop must not think it is still in a frame after an exception has cut one short, or
    // later loads would be refused as well.
    EXPECT_FALSE(app.Loop().InFrame());
}

TEST_F(ApplicationTest, HeadlessFramesUseOneOverTheTargetFrameRate) {
    Application app(options);
    app.SetSceneFactory(Factory());
    app.LoadSceneNow("A");
    Time::SetTargetFrameRate(30);
    app.StepFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 30);
    // A target of 0 means none is set, and the simulated delta falls back to 1/60 s.
    Time::SetTargetFrameRate(0);
    app.StepFrame();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60) << "no target means 60";
}

TEST_F(ApplicationTest, RunStopsAfterMaxSecondsWithExitCodeZero) {
    options.MaxSeconds = 2.0;
    Application app(options);
    app.SetSceneFactory(Factory());
    EXPECT_EQ(app.Run("A"), 0);
    // 2.0 s at 1/60 s a frame is 120 frames, counted in simulated time and not by the wall clock.
    EXPECT_EQ(Time::FrameCount(), 120u);
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/log.txt")) << "the data dir and its log are made";
}

TEST_F(ApplicationTest, ARequestedQuitEndsRunWithItsExitCode) {
    Application app(options);
    app.SetSceneFactory(Factory());
    onBuild = [&](Recorder& r) {
        r.On(Hook::Update, [&](Recorder&) {
            // The request comes during frame 3, which is still completed, so the count stays at 3.
            if (Time::FrameCount() == 3) app.RequestQuit(4);
        });
    };
    EXPECT_EQ(app.Run("A"), 4);
    EXPECT_EQ(Time::FrameCount(), 3u);
}

// The same FailRun call in two modes: headless it ends the run, windowed it only records the exit
// code. The inner block destroys the first application before the second is built.
TEST_F(ApplicationTest, AFailedRunQuitsAfterTheFrameHeadlessButLeavesAWindowOpenWithItsExitCode) {
    {
        Application app(options); // headless
        app.SetSceneFactory(Factory());
        onBuild = [&](Recorder& r) {
            r.On(Hook::Update, [&](Recorder&) {
                if (Time::FrameCount() == 3) app.FailRun(5);
            });
        };
        EXPECT_EQ(app.Run("A"), 5);
        EXPECT_EQ(Time::FrameCount(), 3u) << "the frame that failed is the last";
    }
    options.Mode = RunMode::Windowed; // the window itself is not opened here
    Application app(options);
    app.FailRun(5);
    EXPECT_FALSE(app.QuitRequested()) << "a window stays up, showing why, until the player closes it";
    EXPECT_EQ(app.ExitCode(), 5) << "and closing it ends the run as failed";
}

// Raises each signal from inside frame 3 and follows the run through three stages: the frame is
// finished, Run returns with the scene still up, and destroying the application takes the scene
// down.
TEST_F(ApplicationTest, AQuitSignalEndsTheRunAfterItsFrameThroughTheNormalTeardown) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        log.clear();
        {
            Application app(options);
            app.SetSceneFactory(Factory());
            onBuild = [&](Recorder& r) {
                r.On(Hook::Update, [&](Recorder&) {
                    if (Time::FrameCount() == 3) ::raise(signal); // as from a terminal or a kill
                });
            };
            // A quit by signal counts as a normal end, hence 0 and not a code made from the signal
            // number.
            EXPECT_EQ(app.Run("A"), 0) << signal;
            EXPECT_EQ(Time::FrameCount(), 3u) << signal;
            EXPECT_EQ(log.back(), "A:Start") << "the scene is still up when the run returns";
        }
        // The block has closed, so the application's destructor has run and logged the scene's
        // end.
        EXPECT_EQ(log.back(), "A:Destroy") << signal;
        struct sigaction now {};
        // With a null new action this only reads the handler now in place.
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "the run gives the signal back";
    }
}

TEST_F(ApplicationTest, ThePreviousRunsLogIsKeptAsLogOne) {
    // Every pass builds and destroys an application on the same folder. The third start moves the
    // second log to log.1.txt, and the first run's text is gone.
    for (const char* run : {"first run", "second run", "third run"}) {
        Application app(options);
        Log::Warning("{0}", run);
    }
    auto read = [&](const char* name) {
        std::ifstream in(dataDir + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read("log.txt"), "warning: third run\n");
    EXPECT_EQ(read("log.1.txt"), "warning: second run\n");
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/log.2.txt"));
}

TEST_F(ApplicationTest, ASceneThatCannotBeBuiltGivesExitCodeOne) {
    // The level is shared by all tests, so it is saved here and put back at the end.
    const LogLevel level = Log::Level();
    Log::SetLevel(LogLevel::Off);
    Application app(options);
    app.SetSceneFactory(Factory());
    const int errors = Log::ErrorCount();
    EXPECT_EQ(app.Run("Broken"), 1);
    // Exactly one error is logged for the failed build, though the factory threw an exception.
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    Log::SetLevel(level);
}

} // namespace
