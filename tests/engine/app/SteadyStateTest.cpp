// The whole headless frame as the application runs it (input, platform stand-ins, tasks, tweens,
// routines, hooks) allocates nothing once warm. Counted with a replaced global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/app/Application.h"
#include "tests/support/SceneFixture.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

class Spinner : public Behaviour {
public:
    int Updates = 0;

protected:
    void OnStart() override { StartRoutine(Spin()); }
    void OnUpdate() override { ++Updates; }

private:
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
        const long before = g_allocations.load();
        for (int i = 0; i < 300; ++i)
            app.StepFrame();
        allocated = g_allocations.load() - before;
        EXPECT_GT(app.CurrentScene()->FindObjectOfType<Spinner>()->Updates, 300);
    }
    EXPECT_EQ(allocated, 0);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

} // namespace
