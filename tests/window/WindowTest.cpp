// The game in a real X window, played like a person at a desktop: a private Xvfb display, the
// game's own windowed run (SDL's x11 driver, GL, the frame pacing) in this process, and xdotool's
// mouse and keyboard from a second thread. The mouse presses ACCEPT on the consent pop-up, then
// START, each where it stands on screen, W is held for 2 s, the mouse drags in the joystick area,
// and each time the commander has moved and is still on screen; closing the window the way a
// window manager does (tests/cli/close_window) ends the run with exit code 0.
//
// A probe component added to the scene reports, frame by frame, where the commander is, where he
// stands on the screen and where the buttons a player presses can be pressed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/GameTypes.h"
#include "tests/support/GameHarness.h"
#include "tests/support/VirtualDisplay.h"

namespace {
using Clock = std::chrono::steady_clock;
using engine::Vector2;
using engine::Vector3;

// What the game thread reports and the player thread reads.
struct Sight {
    std::mutex Lock;
    std::string State;
    Vector3 Commander{0};
    Vector3 OnScreen{-1, -1, -1}; // pixels, origin bottom-left; z: distance in front of the camera
    Vector2 Screen{0, 0};
    std::vector<std::pair<std::string, Vector2>> Pressable; // button name, centre in pixels
    long Frames = 0;
};

// Reports each frame, after the frame's moves, what a player sees.
class Probe : public engine::Component {
public:
    Probe(Sight& sight, std::vector<std::string> buttons) : _sight(&sight), _buttons(std::move(buttons)) {}

protected:
    void OnLateUpdate() override {
        engine::Scene& scene = GetScene();
        std::lock_guard<std::mutex> lock(_sight->Lock);
        ++_sight->Frames;
        if (engine::SceneObject* commander = scene.FindByName("Commander")) {
            _sight->Commander = commander->GetTransform().Position();
            if (engine::Camera* camera = engine::Camera::Main().Get()) {
                _sight->OnScreen = camera->WorldToScreenPoint(_sight->Commander + Vector3(0, 1, 0));
                _sight->Screen = {float(camera->ScreenWidth()), float(camera->ScreenHeight())};
            }
        }
        _sight->Pressable.clear();
        auto& events = scene.EnsureSystem<engine::EventSystem>();
        for (const std::string& name : _buttons) {
            engine::SceneObject* o = scene.FindByName(name);
            engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
            engine::UiRect* rect = o ? o->GetComponent<engine::UiRect>() : nullptr;
            if (!button || !rect || !button->IsActiveAndEnabled() || rect->ScreenBox().Empty()) continue;
            const Vector2 centre = rect->ScreenBox().Center();
            if (events.HitTest(centre).HandlerComponent == button)
                _sight->Pressable.emplace_back(name, centre);
        }
    }

private:
    Sight* _sight;
    std::vector<std::string> _buttons;
};

// The player at the desktop: xdotool against the game's window, checks against the probe.
class Player {
public:
    explicit Player(Sight& sight) : _sight(sight) {}

    std::vector<std::string> Failures;
    Clock::time_point ClosedAt{};

    void Play() {
        if (!FindWindow()) return;
        // A fresh data dir: the consent pop-up over the loading screen comes first.
        if (!Press("ConsentAcceptButton")) return;
        if (!Press("StartGameButton")) return;
        if (!WaitFor([&] { return _sight.State == "PlayGameState"; }, 30, "play after the start button"))
            return;
        Sleep(0.5);
        const Vector3 before = Commander();
        Xdo("keydown w");
        Sleep(2);
        Xdo("keyup w");
        Sleep(0.3);
        const Vector3 afterKeys = Commander();
        Check(afterKeys.z - before.z > 5, "holding W for 2 s ran him up the segment", before, afterKeys);
        CheckOnScreen("after the keys");

        // A drag in the joystick's area, the lower part of the screen, to the right.
        const int x = int(Screen().x / 2), y = int(Screen().y * 0.8f);
        Xdo("mousemove --window " + _window + " " + std::to_string(x) + " " + std::to_string(y) +
            " mousedown 1");
        for (int i = 1; i <= 10; ++i) {
            Xdo("mousemove --window " + _window + " " + std::to_string(x + 12 * i) + " " + std::to_string(y));
            Sleep(0.05);
        }
        Sleep(1.5);
        Xdo("mouseup 1");
        Sleep(0.3);
        const Vector3 afterDrag = Commander();
        Check(afterDrag.x - afterKeys.x > 3, "a drag to the right ran him to the right", afterKeys,
              afterDrag);
        CheckOnScreen("after the drag");
    }

    // Whatever happened, the window is closed the way a desktop closes it.
    void Close() {
        ClosedAt = Clock::now();
        if (std::system((std::string("'") + CLOSE_WINDOW_EXE + "' 'Iron Escort'").c_str()) != 0)
            Failures.push_back("could not ask the window to close");
    }

private:
    bool FindWindow() {
        const std::string command =
            "xdotool search --onlyvisible --pid " + std::to_string(getpid()) + " 2>/dev/null";
        return WaitFor(
            [&] {
                std::string out;
                if (FILE* p = popen(command.c_str(), "r")) {
                    char buffer[64];
                    while (fgets(buffer, sizeof buffer, p))
                        out += buffer;
                    pclose(p);
                }
                _window = out.substr(0, out.find('\n'));
                return !_window.empty();
            },
            20, "the game's window", false);
    }
    // Clicks the button where it stands on the screen, once a player could press it there and it
    // has stopped moving (a pop-up that still scales in carries its buttons along, and under load a
    // click a few frames late would land beside the button).
    bool Press(const std::string& button) {
        std::optional<Vector2> at;
        Clock::time_point still{};
        if (!WaitFor(
                [&] {
                    std::optional<Vector2> now;
                    for (auto& [name, centre] : _sight.Pressable)
                        if (name == button) now = centre;
                    if (!now) {
                        at.reset();
                        return false;
                    }
                    if (!at || glm::distance(*at, *now) > 0.5f) {
                        at = now;
                        still = Clock::now();
                    }
                    return Clock::now() - still >= std::chrono::milliseconds(300);
                },
                30, button + " on screen, standing still"))
            return false;
        const int x = int(at->x), y = int(Screen().y - at->y); // window pixels: origin top-left
        Xdo("mousemove --window " + _window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
        return true;
    }
    // Polls `done` (under the sight's lock when `locked`) every 50 ms for up to `seconds`.
    bool WaitFor(const std::function<bool()>& done, double seconds, const std::string& what,
                 bool locked = true) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            {
                std::unique_lock<std::mutex> lock(_sight.Lock, std::defer_lock);
                if (locked) lock.lock();
                if (done()) return true;
            }
            Sleep(0.05);
        }
        Failures.push_back("waited " + std::to_string(int(seconds)) + " s in vain for " + what);
        return false;
    }
    void Xdo(const std::string& args) {
        if (std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()) != 0)
            Failures.push_back("xdotool " + args + " failed");
    }
    static void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
    Vector3 Commander() {
        std::lock_guard<std::mutex> lock(_sight.Lock);
        return _sight.Commander;
    }
    Vector2 Screen() {
        std::lock_guard<std::mutex> lock(_sight.Lock);
        return _sight.Screen;
    }
    void Check(bool ok, const std::string& what, const Vector3& from, const Vector3& to) {
        if (!ok)
            Failures.push_back(what + ": from (" + std::to_string(from.x) + ", " + std::to_string(from.z) +
                               ") to (" + std::to_string(to.x) + ", " + std::to_string(to.z) + ")");
    }
    void CheckOnScreen(const std::string& when) {
        std::lock_guard<std::mutex> lock(_sight.Lock);
        const Vector3 s = _sight.OnScreen;
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > _sight.Screen.x || s.y > _sight.Screen.y)
            Failures.push_back("the commander is off the screen " + when + ": at (" + std::to_string(s.x) +
                               ", " + std::to_string(s.y) + ")");
    }

    Sight& _sight;
    std::string _window;
};

Sight* g_sight = nullptr;

void Sink(engine::LogLevel, std::string_view line, void*) {
    if (line.rfind("state: ", 0) != 0 || !g_sight) return;
    std::lock_guard<std::mutex> lock(g_sight->Lock);
    g_sight->State = std::string(line.substr(7));
}

} // namespace

TEST(Window, APersonAtTheDesktopStartsRunsAndDragsTheCommanderThenClosesTheWindow) {
    testing_support::VirtualDisplay display(720, 1280);
    ASSERT_TRUE(display.Ok()) << display.Error();
    // .ci/run asks for the offscreen driver; this test wants a window on its own display.
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    engine::ContentScene content(testing_support::SourceContentDir());
    engine::RegisterEngineTypes(content.Registry());
    game::RegisterGameTypes(content.Registry());
    engine::AppOptions options;
    options.Mode = engine::RunMode::Windowed;
    options.DataDir = testing_support::FreshDataDir("window");
    options.Level = engine::LogLevel::Info;
    options.MaxSeconds = 90; // a safety net only: the window's close must end the run long before
    engine::Application app(options);
    Sight sight;
    g_sight = &sight;
    auto build = content.Factory();
    app.SetSceneFactory([&](const std::string& name) {
        auto scene = build(name);
        scene->CreateObject("Probe").AddComponent<Probe>(
            sight, std::vector<std::string>{"ConsentAcceptButton", "StartGameButton"});
        return scene;
    });
    engine::Log::SetSink(&Sink, nullptr);

    Player player(sight);
    std::thread desk([&] {
        player.Play();
        player.Close();
    });
    const int exitCode = app.Run("Main");
    const auto ended = Clock::now();
    desk.join();
    engine::Log::SetSink(nullptr, nullptr);
    g_sight = nullptr;

    for (const std::string& failure : player.Failures)
        ADD_FAILURE() << failure;
    EXPECT_EQ(exitCode, 0);
    EXPECT_LT(std::chrono::duration<double>(ended - player.ClosedAt).count(), 5.0)
        << "the close ended the run";
    EXPECT_GT(sight.Frames, 100);
}
