// The whole headless frame as the application runs it (input, platform stand-ins, tasks, tweens,
// routines, hooks) allocates nothing once warm. Counted with a replaced global operator new.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Gives every frame both kinds of per-object work, an OnUpdate call and a routine to resume. With
// 32 of them in the scene, one stray allocation per resume would show clearly in the count.
class Spinner : public Behaviour {
public:
    int Updates = 0;

protected:
    void OnStart() override { StartRoutine(Spin()); }
    void OnUpdate() override { ++Updates; }

private:
    // Never returns, so the coroutine is created once, when OnStart runs in the warm-up, and the
    // measured frames only resume it.
    Routine Spin() {
        for (;;)
            co_await NextFrame();
    }
};

TEST(ApplicationSteadyState, HeadlessFramesAllocateNothingOnceWarm) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "ironescort-steady-state-test").string();
    AppOptions options;
    options.Mode = RunMode::Headless;
    options.DataDir = dataDir;
    options.Level = Log::Level();
    long allocated = -1;
    {
        Application app(options);
        app.SetSceneFactory([](const std::string& name) {
            auto scene = std::make_unique<Scene>(name);
            for (int i = 0; i < 32; ++i)
                scene->CreateObject("Spinner").AddComponent<Spinner>();
            return scene;
        });
        app.LoadSceneNow("Main");
        for (int i = 0; i < 60; ++i)
            app.StepFrame();
        ASSERT_GT(test::Allocations(), 0) << "the counter sees the set-up's allocations";
        const long before = test::Allocations();
        for (int i = 0; i < 300; ++i)
            app.StepFrame();
        // Read straight after the loop, before the lookup and the EXPECT below can add allocations
        // of their own.
        allocated = test::Allocations() - before;
        // After 60 + 300 steps, more than 300 updates shows the spinners ran, so a zero count
        // cannot come from an idle scene.
        EXPECT_GT(app.CurrentScene()->FindObjectOfType<Spinner>()->Updates, 300);
    }
    EXPECT_EQ(allocated, 0);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

} // namespace
