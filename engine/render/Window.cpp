/*
 * Opens an SDL window with an OpenGL 3.3 core context, visible or offscreen, and feeds its events
 * to the engine's input. Open builds the object step by step and gives up with a message at the
 * first failure, leaving the destructor to release what exists by then. In the input phase the
 * event queue is drained into Input, while Present applies the swap interval and shows the frame.
 * The pixel size kept by UpdateSize is what pointer positions are converted with.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"

namespace engine {
namespace {
constexpr uint32_t WindowedSystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
constexpr uint32_t OffscreenSystems = SDL_INIT_VIDEO;

// Open starts these subsystems and the destructor stops them, both by this mapping. SDL counts
// starts and stops, so the mode in _settings must not change in between.
uint32_t Systems(WindowMode mode) { return mode == WindowMode::Windowed ? WindowedSystems : OffscreenSystems; }

// Lower-cases SDL's own key names, so the space bar becomes "space" and the left shift key "left
// shift".
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// SDL unloads the GL driver when its last GL window goes, and Mesa's driver keeps a few one-off
// allocations it never frees. Keeping the driver's modules loaded until exit costs nothing (a
// second window would load them again anyway) and lets LeakSanitizer name them, so its
// suppression list (tests/support/lsan.supp) can match them; an unloaded module has no name.
void PinGlDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new, it only finds a module already in the process;
            // RTLD_NODELETE then keeps it there when its last user closes it.
            if (path.find("/dri/") != std::string_view::npos || path.find("libgallium") != std::string_view::npos ||
                path.find("libLLVM") != std::string_view::npos || path.find("libEGL_mesa") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; any other value would end it at this module.
            return 0;
        },
        nullptr);
}

float StickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // The axis runs from -32768 to 32767, so full negative travel divides to slightly less than -1
    // and needs the clamp.
    float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    return std::clamp(v, -1.0f, 1.0f);
}
} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    bool offscreen = settings.Mode == WindowMode::Offscreen;
    std::string_view requested = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    // A driver named in SDL_VIDEODRIVER skips this check, since it may need neither display
    // variable.
    if (!offscreen && requested.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // Saying so at once spares the user SDL's probing of every backend and its messages.
        error = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Has to precede SDL's video start, which reads the hint. Override priority makes it win over
    // an SDL_VIDEODRIVER set in the environment.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(Systems(settings.Mode)) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Stored before any later return, because the destructor reads the mode to know which
    // subsystems to stop.
    w->_settings = settings;
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A window nobody can see is a failure unless the user asked for that driver by name.
    if (!offscreen && (driver == "offscreen" || driver == "dummy") && requested != driver) {
        error = "no display found";
        return nullptr;
    }
    // These attributes apply to windows and contexts created afterwards, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    int width = std::max(settings.Width, 1), height = std::max(settings.Height, 1);
    SDL_Rect usable;
    // Example: with 1000 usable rows, a 720x1280 window exceeds the limit of 900, so the scale is
    // 900 / 1280 = 0.703 and it opens at 506x900. If the bounds cannot be read, the requested size
    // stands.
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && height > usable.h * 9 / 10) {
        // Keep the portrait shape on desktops shorter than the default window.
        float scale = float(usable.h) * 0.9f / float(height);
        width = std::max(1, int(std::lround(float(width) * scale)));
        height = std::max(1, int(std::lround(float(height) * scale)));
    }
    // High-DPI windows can have more pixels than points, which is why UpdateSize asks for the
    // drawable size and HandleEvent scales the mouse position.
    uint32_t flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    w->_window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(static_cast<SDL_Window*>(w->_window));
    if (!w->_context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // epoxy reports ten times the major version plus the minor, so 3.3 reads as 33. It needs a
    // current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 or later is needed";
        return nullptr;
    }
    // Only now, with the context created, are the driver's modules loaded and there to be found.
    PinGlDriverModules();
    w->UpdateSize();
    w->ApplySwapInterval();
    Log::Info("window: {0}×{1} pixels, driver {2}, {3}", w->_pixelWidth, w->_pixelHeight, std::string(driver),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

// Releases in reverse order of dependence: the context goes before its window, and the subsystems
// last. The handles are checked because Open also destroys half-built windows.
Window::~Window() {
    if (_gamepad) SDL_GameControllerClose(static_cast<SDL_GameController*>(_gamepad));
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    SDL_QuitSubSystem(Systems(_settings.Mode));
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &_pixelWidth, &_pixelHeight);
    if (_pixelWidth <= 0 || _pixelHeight <= 0) return; // minimised: keep the last real size
    Screen::SetSize(_pixelWidth, _pixelHeight);
}

void Window::ApplySwapInterval() {
    int wanted = _settings.Mode == WindowMode::Offscreen ? 0 : std::max(Time::VSyncCount(), 0);
    // Present calls this every frame, so a changed VSyncCount takes effect at the next swap, and
    // an unchanged one costs only this comparison.
    if (wanted == _swapInterval) return;
    _swapInterval = wanted;
    // A driver may refuse an interval such as 2; plain vsync is then tried instead. _swapInterval
    // still holds the 2, so the refused value is not tried again each frame.
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 0) SDL_GL_SetSwapInterval(1);
}

void Window::Present() {
    ApplySwapInterval();
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

void Window::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Comes before the polling, so that the events read below count towards the new frame.
    Input::BeginFrame();
    PollEvents();
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(&e);
    // The stick is read as a state once the queue is empty, so a pad opened by an event in this
    // same call already counts.
    if (_gamepad) {
        auto* pad = static_cast<SDL_GameController*>(_gamepad);
        // SDL's stick y grows downward; ours grows up.
        Input::SetGamepadStick({StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), -StickAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
    }
}

void Window::HandleWindowEvent(const void* sdlEvent) {
    const SDL_WindowEvent& w = static_cast<const SDL_Event*>(sdlEvent)->window;
    switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: {
        bool minimized = w.event == SDL_WINDOWEVENT_MINIMIZED;
        // Maximising a window that was not minimised also arrives here; without a change of state
        // there is nothing to report.
        if (minimized == _minimized) break;
        _minimized = minimized;
        // The size is refreshed first, so the callback already sees the restored window's size.
        if (!minimized) UpdateSize();
        if (_onMinimized) _onMinimized(minimized);
        break;
    }
    default: break;
    }
}

void Window::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    auto* window = static_cast<SDL_Window*>(_window);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // Window coordinates (top-left origin, in points) to screen pixels (bottom-left origin).
    auto toScreen = [&](float x, float y) {
        // In a 400x800 point window with 800x1600 pixels, a click at (100, 200) becomes (200, 1600
        // - 400) = (200, 1200). The max guards against dividing by a zero window size.
        return Vector2(x * float(_pixelWidth) / float(std::max(ww, 1)),
                       float(_pixelHeight) - y * float(_pixelHeight) / float(std::max(wh, 1)));
    };
    switch (e.type) {
    case SDL_QUIT: _closeRequested = true; break;
    case SDL_WINDOWEVENT: HandleWindowEvent(&e); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Key repeats are skipped, or holding F11 would flip the mode over and over. The key still
        // reaches Input below.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && _settings.Mode == WindowMode::Windowed) {
            _fullscreen = !_fullscreen;
            SDL_SetWindowFullscreen(window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        Input::SetKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The finger cases below handle
        // them, so they are dropped here to avoid counting a touch twice. Motion leaves the held
        // state as it was.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            Input::SetPointer(toScreen(float(e.motion.x), float(e.motion.y)), Input::PointerHeld());
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            Input::SetPointer(toScreen(float(e.button.x), float(e.button.y)), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    // A finger counts as held from down through motion until up. At y = 0.25 on 1600 pixel rows it
    // lands at 0.75 * 1600 = 1200.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Touch coordinates are fractions of the window, top-left origin.
        Input::SetPointer({e.tfinger.x * float(_pixelWidth), (1.0f - e.tfinger.y) * float(_pixelHeight)},
                          e.type != SDL_FINGERUP);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // One pad is used at a time: another that is plugged in while this one is open is ignored.
        if (!_gamepad) _gamepad = SDL_GameControllerOpen(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The removal event carries an instance id, while the added event carries a device index,
        // so the open pad is matched through its joystick's instance id.
        if (_gamepad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(_gamepad))) ==
                            e.cdevice.which) {
            SDL_GameControllerClose(static_cast<SDL_GameController*>(_gamepad));
            _gamepad = nullptr;
            // Without a pad PollEvents no longer writes the stick, so it is centred here.
            Input::SetGamepadStick({0, 0});
        }
        break;
    default: break;
    }
}

} // namespace engine
