#pragma once
// Application: owns the frame loop and the current scene, and runs frames until the game quits.
//
// Scene loads and quits requested during a frame take effect at its end (after destruction):
// the old scene is torn down completely before the new one is built. Headless runs use a fixed
// simulated delta of 1 / target frame rate, paced by --speed.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/loop/FrameLoop.h"

namespace engine {

class Application {
public:
    // Builds the scene of the given name; throws (or returns null) when it cannot.
    using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name)>;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null (tests may run scenes without one).
    static Application* Current();

    const AppOptions& Options() const { return _options; }
    const std::string& DataDir() const { return _dataDir; }
    FrameLoop& Loop() { return _loop; }
    // The --script driver, when one was given and loaded.
    InputScript* Script() const { return _script.get(); }
    Scene* CurrentScene() const { return _scene.get(); }

    void SetSceneFactory(SceneFactory factory) { _factory = std::move(factory); }

    void RequestLoadScene(std::string name);
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return _quit; }
    // Ends the run as failed once what the game put on screen can be read: headless and offscreen
    // runs quit at the end of this frame; a window stays open until it is closed. Either way Run
    // returns `exitCode`.
    void FailRun(int exitCode);
    // What Run returns when the run ends now.
    int ExitCode() const { return _exitCode; }

    // Loads `firstScene` and runs frames until a quit (or --max-seconds). Returns the exit code;
    // a scene that fails to build is reported in one line and gives exit code 1.
    int Run(const std::string& firstScene);

    // --- Stepwise control for tests and tools. ---
    // Replaces the scene at once; only between frames (inside one it throws InvalidOperationError:
    // use RequestLoadScene there).
    void LoadSceneNow(const std::string& name);
    void StepFrame();
    // The simulated frame delta: 1 / target frame rate.
    static double FixedFrameDelta();

private:
    void EndOfFrame();
    void ReplaceScene(const std::string& name);

    AppOptions _options;
    std::string _dataDir;
    FrameLoop _loop;
    SceneFactory _factory;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<InputScript> _script;
    std::string _pendingScene;
    bool _quit = false;
    int _exitCode = 0;
};

} // namespace engine
