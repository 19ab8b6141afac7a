#pragma once
// WindowRunner: what the windowed and offscreen modes add to the application's frame loop: the
// Window (input in FramePhase::Input) and the RenderSystem (FramePhase::Render), the frame delta
// and pacing of the mode, and the exit screenshot.
//
// Windowed: the delta is the real time since the previous frame, clamped to 0.1 s; frames are
// paced by vsync (Time::VSyncCount) or, without it, limited to Time::TargetFrameRate; a
// minimised window pauses the audio engine until it is restored. Offscreen:
// a fixed simulated delta of 1 / target frame rate, as headless, so runs repeat for a seed; the
// application paces it by --speed. Made by Application::Run and destroyed before it returns;
// the systems it added leave the loop with it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/AdScreen.h"
#include "engine/ui/UiOverlayRenderer.h"

namespace engine {

class Window;
class RenderSystem;

class WindowRunner {
public:
    // Opens the window of the options' mode and adds its systems to `loop`. Null with a one-line
    // reason in `error` when no window can be opened.
    [[nodiscard]] static std::unique_ptr<WindowRunner> Open(const AppOptions& options, FrameLoop& loop,
                                                            std::string& error);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    bool Windowed() const;
    // The delta for the frame about to run, in seconds.
    double NextDelta();
    // Windowed only: waits out the rest of the frame when neither vsync nor a minimised window
    // already did. Offscreen returns at once.
    void LimitFrameRate();
    // The user closed the window.
    bool CloseRequested() const;
    // For the input script's "screenshot": the next frame is written to the file.
    std::function<bool(const std::string&)> ScreenshotHook();
    // Writes the frame as it is now to `path` (when not empty); false when that fails.
    bool CaptureOnExit(const std::string& path);

private:
    explicit WindowRunner(FrameLoop& loop);
    void OnMinimized(bool minimized);
    using Clock = std::chrono::steady_clock;

    FrameLoop& _loop;
    std::unique_ptr<Window> _window;
    std::unique_ptr<RenderSystem> _render;
    Clock::time_point _lastFrame{};
    bool _started = false;
    bool _audioWasPaused = false;
    AdScreen _adScreen;
    UiOverlayRenderer _gameUi{[] { return Scene::Active(); }};
    UiOverlayRenderer _adUi{[this] { return &_adScreen.Screen(); }};
};

} // namespace engine
