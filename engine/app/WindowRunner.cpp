#include "engine/app/WindowRunner.h"

#include <algorithm>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
constexpr double MaxWindowedDelta = 0.1;

double TargetFrameSeconds() {
    int fps = Time::TargetFrameRate();
    return 1.0 / double(fps > 0 ? fps : 60);
}
} // namespace

WindowRunner::WindowRunner(FrameLoop& loop) : _loop(loop) {}

std::unique_ptr<WindowRunner> WindowRunner::Open(const AppOptions& options, FrameLoop& loop, std::string& error) {
    WindowSettings settings;
    settings.Mode = options.Mode == RunMode::Offscreen ? WindowMode::Offscreen : WindowMode::Windowed;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        if (settings.Mode == WindowMode::Windowed)
            error += "; run with --offscreen (renders with no display) or --headless (no rendering)";
        return nullptr;
    }
    std::unique_ptr<WindowRunner> runner(new WindowRunner(loop));
    try {
        runner->_render = std::make_unique<RenderSystem>(*window);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    runner->_window = std::move(window);
    // Sound plays in a window and offscreen (SDL's dummy driver takes it with no device there);
    // without a device the game runs silent rather than not at all.
    if (std::string audioError = AudioEngine::Instance().OpenDevice(); !audioError.empty())
        Log::Warning("no sound: {0}", audioError);
    runner->_window->SetMinimizedHandler([r = runner.get()](bool minimized) { r->OnMinimized(minimized); });
    loop.AddSystem(runner->_window.get());
    // The ad screen reads the pointer before the game scene's event system does.
    loop.AddSystem(&runner->_adScreen);
    loop.AddSystem(runner->_render.get());
    // The game's UI over the 3D frame, then the ad screen over everything.
    runner->_render->AddOverlay(&runner->_gameUi);
    runner->_render->AddOverlay(&runner->_adUi);
    return runner;
}

WindowRunner::~WindowRunner() {
    _loop.RemoveSystem(&_adScreen);
    if (_render) _loop.RemoveSystem(_render.get());
    if (_window) _loop.RemoveSystem(_window.get());
    AudioEngine::Instance().CloseDevice();
    _render.reset(); // its GL objects go while the window's context still exists
    _window.reset();
}

void WindowRunner::OnMinimized(bool minimized) {
    // Restoring gives back whatever pause state the game had set before, not "playing".
    AudioEngine& audio = AudioEngine::Instance();
    if (minimized) {
        _audioWasPaused = audio.IsPaused();
        audio.SetPaused(true);
    } else {
        audio.SetPaused(_audioWasPaused);
    }
    Log::Info("window {0}", minimized ? "minimised: audio paused" : "restored");
}

bool WindowRunner::Windowed() const { return _window->Mode() == WindowMode::Windowed; }

bool WindowRunner::CloseRequested() const { return _window->CloseRequested(); }

double WindowRunner::NextDelta() {
    if (!Windowed()) return TargetFrameSeconds();
    Clock::time_point now = Clock::now();
    double delta = _started ? std::chrono::duration<double>(now - _lastFrame).count() : TargetFrameSeconds();
    _started = true;
    _lastFrame = now;
    return std::clamp(delta, 0.0, MaxWindowedDelta);
}

void WindowRunner::LimitFrameRate() {
    if (!Windowed()) return;
    // With vsync the swap already waited, unless the window is minimised and nothing is shown.
    if (Time::VSyncCount() > 0 && !_window->Minimized()) return;
    auto frameEnd = _lastFrame + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(TargetFrameSeconds()));
    std::this_thread::sleep_until(frameEnd);
}

std::function<bool(const std::string&)> WindowRunner::ScreenshotHook() {
    RenderSystem* render = _render.get();
    return [render](const std::string& path) {
        render->RequestScreenshot(path);
        return true;
    };
}

bool WindowRunner::CaptureOnExit(const std::string& path) {
    if (path.empty()) return true;
    return _render->CaptureNow(path);
}

} // namespace engine
