// Scenes load by name through the Application: composition and hook order, and reloads or quits
// requested inside a handler taking effect at the end of the frame with a full teardown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"

namespace {
using namespace contenttest;

// Shared by all probes and by Lifecycle. It is global because the scene loader creates those
// objects from JSON, so a test has no chance to hand them a log of its own.
std::vector<std::string> g_log;

// Logs its hooks; the one labelled "main" is published through a static, as game singletons are.
class Probe : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("Label", &Probe::Label).Field("ReloadOnFrame", &Probe::ReloadOnFrame).Field("QuitOnFrame", &Probe::QuitOnFrame);
    }
    // A Ref rather than a raw pointer, so it reads as none once the probe is destroyed. Both
    // Lifecycle::Dispose and the reload test depend on that.
    static inline engine::Ref<Probe> Instance;
    std::string Label;
    // -1 means no request: _frames is already 1 at the first comparison and only grows, so it
    // never matches.
    int ReloadOnFrame = -1;
    int QuitOnFrame = -1;

protected:
    // Label must already hold its JSON value when this runs, since both the log entry and the
    // choice of the published instance use it.
    void OnWake() override {
        g_log.push_back("wake:" + Label);
        if (Label == "main") Instance = this;
    }
    void OnEnable() override { g_log.push_back("enable:" + Label); }
    void OnStart() override { g_log.push_back("start:" + Label); }
    // The counter goes up first, so the first update is frame 1. Each request is logged after the
    // call returns; if the request tore the scene down on the spot, "disable" would come before
    // "reload requested" in the log.
    void OnUpdate() override {
        ++_frames;
        if (_frames == ReloadOnFrame) {
            engine::Application::Current()->RequestLoadScene("Second");
            g_log.push_back("reload requested:" + Label);
        }
        if (_frames == QuitOnFrame) {
            // 3 is the exit code that Run is expected to return.
            engine::Application::Current()->RequestQuit(3);
            g_log.push_back("quit requested:" + Label);
        }
    }
    // _frames has not changed since OnUpdate, so this logs in the very frame of the request and
    // shows that the rest of that frame still runs.
    void OnLateUpdate() override {
        if (_frames == ReloadOnFrame || _frames == QuitOnFrame) g_log.push_back("late:" + Label);
    }
    void OnDisable() override { g_log.push_back("disable:" + Label); }
    void OnDestroy() override { g_log.push_back("destroy:" + Label); }

private:
    int _frames = 0;
};

// Bound for the initialise and dispose dispatch by the scene's installer.
class Lifecycle : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<engine::di::IInitializable, engine::di::IDisposable>;
    void Initialize() override { g_log.push_back("initialize"); }
    // Looks at the static probe to record whether the scene's objects still exist at disposal. The
    // reload test expects them to be alive here.
    void Dispose() override { g_log.push_back(Probe::Instance ? "dispose (probe alive)" : "dispose (probe gone)"); }
};

class LifecycleInstaller : public engine::di::Installer {
public:
    static void Reflect(engine::TypeBuilder<LifecycleInstaller>&) {}
    // Bound under its two interfaces only, which is how the container finds it for Initialize and
    // Dispose.
    void InstallBindings(engine::di::Container& c) override { c.Bind<Lifecycle>().ToInterfaces(); }
};

class SceneLoad : public testing::Test {
protected:
    SceneLoad() {
        g_log.clear();
        // The static outlives each test, so it is cleared here together with the log.
        Probe::Instance.Reset();
        content.Write("scenes/First.json", R"({"objects": [{"name": "Installer", "components": [{"type": "LifecycleInstaller"}]},
            {"name": "Probe", "components": [{"type": "Probe", "Label": "main", "ReloadOnFrame": 2}]}]})");
        // This scene has no installer, so no "initialize" entry follows "enable:second" after the
        // reload.
        content.Write("scenes/Second.json", R"({"objects": [{"name": "Probe", "components": [{"type": "Probe", "Label": "second",
            "QuitOnFrame": 2}]}]})");
        RegisterTestTypes(scenes.Registry());
        scenes.Registry().RegisterComponent<Probe>().RegisterComponent<LifecycleInstaller>();
        options.Mode = engine::RunMode::Headless;
        options.DataDir = content.Dir() + "/data";
        options.Speed = 0;
        options.Level = engine::LogLevel::Warning;
    }

    // Must stay declared before scenes, whose initializer calls content.Dir(); members are built
    // in declaration order and destroyed in reverse.
    TempContent content;
    engine::ContentScene scenes{content.Dir()};
    engine::AppOptions options;
};

TEST_F(SceneLoad, ComposesThenWakesThenInitializesThenStartsOnTheFirstFrame) {
    engine::Application app(options);
    app.SetSceneFactory(scenes.Factory());
    app.LoadSceneNow("First");
    // Loading alone runs wake, enable and initialize. Start is held back until the first
    // StepFrame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"wake:main", "enable:main", "initialize"}));
    EXPECT_EQ(engine::Scene::Active(), app.CurrentScene());
    app.StepFrame();
    EXPECT_EQ(g_log.back(), "start:main");
}

TEST_F(SceneLoad, ReloadFromAHandlerTearsDownAtTheEndOfTheFrame) {
    engine::Application app(options);
    app.SetSceneFactory(scenes.Factory());
    app.LoadSceneNow("First");
    app.StepFrame();
    // Drops the load entries and frame 1, so the comparison below covers only the frame of the
    // reload.
    g_log.clear();
    app.StepFrame(); // frame 2 of the probe: it requests the reload
    EXPECT_EQ(app.CurrentScene()->Name(), "Second");
    // The old scene finishes its frame, then the container's disposables run before any probe is
    // disabled or destroyed, and only then does the new scene wake. "start:second" is absent
    // because it waits for the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"reload requested:main", "late:main", "dispose (probe alive)", "disable:main",
                                               "destroy:main", "wake:second", "enable:second"}));
    EXPECT_FALSE(Probe::Instance) << "a static naming an object of the old scene reads none";
    ASSERT_TRUE(app.CurrentScene()->Find("Probe"));
}

TEST_F(SceneLoad, QuitFromAHandlerEndsRunAfterThatFrame) {
    engine::Application app(options);
    app.SetSceneFactory(scenes.Factory());
    content.Write("scenes/Main.json", R"({"objects": [{"name": "P", "components": [{"type": "Probe", "Label": "q", "QuitOnFrame": 3}]}]})");
    // The expected 3 is the code passed to RequestQuit, not the frame number, which happens to be
    // the same.
    EXPECT_EQ(app.Run("Main"), 3);
    // The last two entries also show that the scene is not torn down before Run returns, or
    // "disable:q" would be at the end. The application lives until the end of the test.
    std::vector<std::string> tail(g_log.end() - 2, g_log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"quit requested:q", "late:q"}));
}

TEST_F(SceneLoad, BrokenSceneFailsRunWithTheFileAndPath) {
    // The first object is valid and comes first on purpose: it must not wake even though the fault
    // is in the second one. Path indices count from zero, so that one is objects[1].
    content.Write("scenes/Main.json", R"({"objects": [{"name": "Fine", "components": [{"type": "Probe", "Label": "fine"}]},
        {"name": "P", "components": [{"type": "Probe", "Label": 5}]}]})");
    engine::Application app(options);
    app.SetSceneFactory(scenes.Factory());
    std::vector<std::string> errors;
    // The lambda captures nothing and reaches the vector through the user pointer. It stores a
    // copy of each line because a string_view does not own its text.
    engine::Log::SetSink(
        [](engine::LogLevel level, std::string_view line, void* user) {
            if (level == engine::LogLevel::Error) static_cast<std::vector<std::string>*>(user)->emplace_back(line);
        },
        &errors);
    EXPECT_EQ(app.Run("Main"), 1);
    // The sink holds the address of the local vector, so it has to be removed before that vector
    // goes out of scope.
    engine::Log::SetSink(nullptr, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(content.Dir() + "/scenes/Main.json: objects[1].components[0].Label: expected a string"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(engine::Scene::Active(), nullptr);
    EXPECT_TRUE(g_log.empty()) << "nothing of a half-built scene wakes";
}

// Each step removes the stronger source to expose the next: the flag wins, then the environment
// variable, then the build folder, which must contain a scenes directory.
TEST(ContentDir, FlagThenEnvironmentThenBuildFolder) {
    engine::AppOptions o;
    o.ContentDir = "/from/flag";
    EXPECT_EQ(engine::ResolveContentDir(o), "/from/flag");
    o.ContentDir.clear();
    const char* env = std::getenv("IRONESCORT_CONTENT_DIR");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    std::string saved = env ? env : "";
    setenv("IRONESCORT_CONTENT_DIR", "/from/env", 1);
    EXPECT_EQ(engine::ResolveContentDir(o), "/from/env");
    unsetenv("IRONESCORT_CONTENT_DIR");
    EXPECT_TRUE(std::filesystem::is_directory(engine::ResolveContentDir(o) + "/scenes"));
    // Puts the caller's value back, since the environment is shared by the whole test process.
    if (!saved.empty()) setenv("IRONESCORT_CONTENT_DIR", saved.c_str(), 1);
}

} // namespace
