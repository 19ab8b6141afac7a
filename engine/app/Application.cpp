/*
 * Carries one run of the program from startup to teardown. The constructor prepares the log,
 * random seed, clock, loop systems, preferences and platform; Run then opens a window if the mode
 * needs one, builds the first scene through the factory and repeats frames until something asks it
 * to stop. Scene changes requested during a frame wait in _pendingScene until the loop's
 * end-of-frame callback, because the running scene must not be destroyed under its own hooks. The
 * destructor takes things down in an order that lets the scene go first.
 */
#include "engine/app/Application.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <thread>

#include "engine/app/WindowRunner.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Routine.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/loop/Time.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// Points to the application constructed last; the destructor clears it only if it still points to
// the one being destroyed.
Application* g_current = nullptr;

// A signal handler may portably write only a volatile sig_atomic_t such as this, so the handler
// just records the number and the run loop polls it after each frame.
volatile std::sig_atomic_t g_quitSignal = 0;
void OnQuitSignal(int signal) {
    g_quitSignal = signal;
}

// While a run lasts, SIGINT, SIGTERM and SIGHUP (Ctrl+C, a kill, a closed terminal) ask it to
// quit the way the player does: after the frame, through the normal teardown that writes the
// records. Installed before the window so SDL, which only installs its own where none is set,
// leaves them to us in every mode. The previous handlers come back when the run ends.
class QuitSignals {
public:
    QuitSignals() {
        // Forgets a signal left from an earlier run, which would otherwise end this one after its
        // first frame.
        g_quitSignal = 0;
        struct sigaction action {};
        action.sa_handler = &OnQuitSignal; // a value-initialized mask blocks nothing more
        for (size_t i = 0; i < std::size(Signals); ++i)
            sigaction(Signals[i], &action, &_previous[i]);
    }
    ~QuitSignals() {
        for (size_t i = 0; i < std::size(Signals); ++i)
            sigaction(Signals[i], &_previous[i], nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    bool Raised() const { return g_quitSignal != 0; }

private:
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
    // Same order as Signals, so each saved handler returns to its own signal.
    struct sigaction _previous[std::size(Signals)]{};
};
} // namespace

Application::Application(AppOptions options) : _options(std::move(options)) {
    g_current = this;
    Log::SetLevel(_options.Level);
    _dataDir = ResolveDataDir(_options);
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    // The previous run's log stays readable (after a crash it is the one that tells why).
    std::error_code ignored;
    // Must happen before SetFile opens log.txt. Failure is ignored because a first run has no log
    // to move.
    std::filesystem::rename(_dataDir + "/log.txt", _dataDir + "/log.1.txt", ignored);
    if (ec || !Log::SetFile(_dataDir + "/log.txt"))
        Log::Warning("cannot write the log file in '{0}': {1}", _dataDir, ec ? ec.message() : "open failed");
    Random::Seed(_options.Seed);
    Time::Reset();
    _loop.SetEndOfFrame([this] { EndOfFrame(); });
    _loop.AddSystem(&TaskScheduler::Instance());
    _loop.AddSystem(&TweenManager::Instance());
    Prefs::Open(_dataDir);
    platform::Platform::Configure({_dataDir, _options.AdsProfile, _options.Seed, _options.Mode == RunMode::Windowed,
                                   &_loop, [this] { RequestQuit(); }});
}

// The script leaves the loop before its memory goes, since the loop holds a raw pointer to it. The
// scene is destroyed while platform, preferences and schedulers still exist, and the log file
// closes after them so their shutdown can still be logged.
Application::~Application() {
    if (_script) _loop.RemoveSystem(_script.get());
    _loop.SetScene(nullptr);
    _scene.reset();
    platform::Platform::Shutdown();
    RoutineScheduler::Instance().Clear();
    TaskScheduler::Instance().Clear();
    TweenManager::Instance().KillAll();
    Prefs::Close();
    Log::CloseFile();
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

// Only the latest request before the end of the frame counts; an earlier one is overwritten.
void Application::RequestLoadScene(std::string name) { _pendingScene = std::move(name); }

void Application::RequestQuit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

// Headless and offscreen runs stop after the current frame, while a windowed run goes on and keeps
// the code for its eventual exit, unless a later RequestQuit replaces it.
void Application::FailRun(int exitCode) {
    _exitCode = exitCode;
    if (_options.Mode != RunMode::Windowed) _quit = true;
}

// A target of 30 gives 1/30 s; zero or a negative target falls back to 1/60 s.
double Application::FixedFrameDelta() {
    int fps = Time::TargetFrameRate();
    return 1.0 / double(fps > 0 ? fps : 60);
}

void Application::ReplaceScene(const std::string& name) {
    if (!_factory) throw InvalidOperationError("Application: no scene factory set");
    // The old scene goes completely before the new one is built.
    _loop.SetScene(nullptr);
    // Clears the active scene only if it is ours, and before the reset, so it never points to a
    // destroyed scene.
    if (Scene::Active() == _scene.get()) Scene::SetActive(nullptr);
    _scene.reset();
    Time::MarkSceneLoaded();
    _loop.ResetAccumulator();
    _scene = _factory(name);
    if (!_scene) throw InvalidOperationError("scene '" + name + "' could not be built");
    Scene::SetActive(_scene.get());
    _loop.SetScene(_scene.get());
}

void Application::LoadSceneNow(const std::string& name) {
    // Replacing the scene under its own running hooks would free them mid-call.
    if (_loop.InFrame())
        throw InvalidOperationError("LoadSceneNow: called during a frame; use RequestLoadScene, which loads at its end");
    ReplaceScene(name);
}

void Application::EndOfFrame() {
    // Once quitting, a pending scene is not built just to be torn down.
    if (_pendingScene.empty() || _quit) return;
    std::string name;
    // Emptied before the replacement, so a request made while the new scene is being built
    // survives and loads at the end of a later frame.
    name.swap(_pendingScene);
    ReplaceScene(name);
}

void Application::StepFrame() { _loop.RunFrame(FixedFrameDelta()); }

// Returns 2 when the input script cannot be loaded, 1 for other failures caught here, otherwise
// _exitCode.
int Application::Run(const std::string& firstScene) {
    if (!platform::Platform::ConfigurationError().empty()) return 1; // already logged, naming the profile
    // Declared before the window, so it is destroyed after it and the handlers stay in place while
    // the window closes.
    QuitSignals signals;
    std::unique_ptr<WindowRunner> window;
    if (_options.Mode != RunMode::Headless) {
        std::string error;
        window = WindowRunner::Open(_options, _loop, error);
        if (!window) {
            Log::Error("{0}", error);
            return 1;
        }
    } else if (!_options.ScreenshotPath.empty()) {
        Log::Warning("--screenshot needs a renderer; headless runs draw nothing (use --offscreen)");
    }
    if (!_options.ScriptPath.empty()) {
        std::string error;
        auto commands = InputScript::Load(_options.ScriptPath, error);
        if (!commands) {
            Log::Error("{0}", error);
            return 2;
        }
        _script = std::make_unique<InputScript>(std::move(*commands), _options.ScriptPath);
        if (window) _script->TakeScreenshot = window->ScreenshotHook();
        _loop.AddSystem(_script.get());
    }
    try {
        ReplaceScene(firstScene);
    } catch (const std::exception& e) {
        Log::Error("{0}", e.what());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!_quit) {
        double delta = window ? window->NextDelta() : FixedFrameDelta();
        try {
            _loop.RunFrame(delta);
        } catch (const std::exception& e) {
            Log::Error("unhandled exception in the frame loop: {0}", e.what());
            return 1;
        }
        // The small tolerance absorbs rounding: sixty steps of 1/60 s may add up to just under 1,
        // and a one-second limit would then run an extra frame.
        if (_options.MaxSeconds && Time::UnscaledTime() + 1e-9 >= *_options.MaxSeconds) break;
        if ((window && window->CloseRequested()) || signals.Raised()) break;
        if (window && window->Windowed()) {
            window->LimitFrameRate();
        } else if (_options.Speed > 0) {
            // The deadline advances from the previous deadline, not from now, so a late frame is
            // caught up instead of shifting all later ones. At Speed 2 a 1/60 s frame gets about
            // 8.3 ms; at 0 or below there is no waiting.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delta / _options.Speed));
            std::this_thread::sleep_until(next);
        }
    }
    // A failed capture makes the run return 1 whatever _exitCode holds.
    if (window && !window->CaptureOnExit(_options.ScreenshotPath)) return 1;
    return _exitCode;
}

} // namespace engine
