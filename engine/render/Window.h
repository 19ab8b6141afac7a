#pragma once
// Window: the SDL2 window and its OpenGL 3.3 core context, and the source of device input.
//
// Windowed: a resizable, high-DPI aware window (540×960 portrait unless told otherwise, shrunk
// to fit the desktop), F11 toggles desktop fullscreen. Offscreen: SDL's offscreen video driver
// renders through Mesa EGL with no display at all, at the requested size. Either way Screen
// reports the drawable size in pixels, kept current on resize.
//
// As a frame system it runs in FramePhase::Input: it starts a new Input frame, then turns the
// pending SDL events into Input state (keys by lower-case SDL key name, the pointer from the
// mouse or the first touch in screen pixels with the origin bottom-left, the first gamepad's
// left stick). One Window at a time; its context is current on the thread that opened it.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/FrameSystem.h"

namespace engine {

enum class WindowMode { Windowed, Offscreen };

struct WindowSettings {
    WindowMode Mode = WindowMode::Windowed;
    int Width = 540;
    int Height = 960;
    std::string Title = "Iron Escort";
};

class Window : public IFrameSystem {
public:
    // Opens the window and makes its context current. Null, with the reason in `error`, when
    // there is no display, no usable GL 3.3 driver, or SDL fails.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;
    // Processes pending events now (RunPhase does this each frame).
    void PollEvents();

    WindowMode Mode() const { return _settings.Mode; }
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    // The user closed the window (or the system asked the program to quit).
    bool CloseRequested() const { return _closeRequested; }
    bool Minimized() const { return _minimized; }
    // Called with true when the window is minimised and false when it is restored.
    void SetMinimizedHandler(std::function<void(bool)> handler) { _onMinimized = std::move(handler); }

    // Shows the frame drawn since the last call. The swap interval follows Time::VSyncCount
    // (0: no vsync; 1 or more: wait for that many vertical blanks where the driver allows).
    void Present();

private:
    Window() = default;
    void HandleEvent(const void* sdlEvent);
    void HandleWindowEvent(const void* sdlEvent);
    void UpdateSize();
    void ApplySwapInterval();

    WindowSettings _settings;
    void* _window = nullptr;  // SDL_Window
    void* _context = nullptr; // SDL_GLContext
    void* _gamepad = nullptr; // SDL_GameController
    int _pixelWidth = 0, _pixelHeight = 0;
    int _swapInterval = -100;
    bool _closeRequested = false;
    bool _minimized = false;
    bool _fullscreen = false;
    std::function<void(bool)> _onMinimized;
};

} // namespace engine
