#pragma once
// GameHarness: the real game, headless, driven like a player. It loads content/scenes/Main.json
// with every engine and game type registered, runs frames at the fixed headless delta, presses
// buttons by name through hit-testing, walks the commander by joystick and records the
// level-flow states, warnings and errors from the log. A fresh data dir waits on the consent pop-up:
// AcceptConsent presses it once it can be pressed (tests of the consent gate itself press it their own way).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/app/InputScript.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"

namespace testing_support {

inline std::string FreshDataDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("ironescort-test-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A fresh data dir whose preference store already holds `value` under `key` (a saved record).
inline std::string FreshDataDirWith(const std::string& name, const std::string& key,
                                    const std::string& value) {
    std::string dir = FreshDataDir(name);
    engine::Prefs::Open(dir);
    engine::Prefs::SetString(key, value);
    engine::Prefs::Close();
    return dir;
}

inline std::string SourceContentDir() {
    if (const char* dir = std::getenv("IRONESCORT_CONTENT_DIR"); dir && *dir) return dir;
    return "content";
}

class GameHarness {
public:
    // Reads `options.ContentDir` when it is set, else the game's own content.
    explicit GameHarness(std::string dataDir, engine::AppOptions options = {})
        : _content(options.ContentDir.empty() ? SourceContentDir() : options.ContentDir) {
        engine::RegisterEngineTypes(_content.Registry());
        game::RegisterGameTypes(_content.Registry());
        options.Mode = engine::RunMode::Headless;
        options.DataDir = dataDir;
        _dataDir = std::move(dataDir);
        options.Level = engine::LogLevel::Info;         // the state lines are Info
        engine::Log::SetSink(&GameHarness::Sink, this); // first: opening the data dir may report
        _app = std::make_unique<engine::Application>(options);
        _app->SetSceneFactory(_content.Factory());
    }
    ~GameHarness() {
        _app.reset();
        engine::Log::SetSink(nullptr, nullptr);
    }

    // Where a test registers a component type of its own before Load.
    engine::TypeRegistry& Registry() { return _content.Registry(); }
    // The content store the game loads from (its assets, shared with the game).
    engine::ContentStore& Content() { return _content.Store(); }
    void Load(const std::string& scene = "Main") { _app->LoadSceneNow(scene); }
    engine::Application& App() { return *_app; }
    engine::Scene& Scene() { return *_app->CurrentScene(); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            _app->StepFrame();
    }
    void RunSeconds(double seconds) {
        RunFrames(int(seconds / engine::Application::FixedFrameDelta() + 0.5));
    }
    // Runs frames until `done` holds, for at most `seconds` of game time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = int(seconds / engine::Application::FixedFrameDelta() + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            _app->StepFrame();
        }
        return done();
    }
    // What the scene's container binds to T.
    template <class T> T& Resolve() { return Scene().GetSystem<engine::di::Container>()->Resolve<T>(); }

    // Presses and releases the named button through hit-testing; the reason on failure.
    std::string Click(const std::string& name) {
        engine::Button* b = FindButton(name);
        if (!b) return "no button named '" + name + "'";
        std::string why;
        return Scene().EnsureSystem<engine::EventSystem>().Click(*b, why) ? std::string() : why;
    }
    // Whether Click would press the named button now; the reason when not.
    std::string CanPress(const std::string& name) {
        engine::Button* b = FindButton(name);
        if (!b) return "no button named '" + name + "'";
        std::string why;
        return Scene().EnsureSystem<engine::EventSystem>().CanClick(*b, why) ? std::string() : why;
    }
    // Walks the commander (the object carrying ScriptAvatar) by joystick toward the object `name`
    // (a path, else a name), steering as the input script's walk-to does, until he is within 1 unit
    // of it on the ground plane, for at most `seconds`; then lets the stick go. The reason when he
    // never got there.
    std::string WalkTo(const std::string& name, double seconds = 20.0) {
        const int frames = int(seconds / engine::Application::FixedFrameDelta() + 0.5);
        for (int i = 0; i <= frames; ++i) {
            std::string why;
            if (Steer(name, why)) return why;
            if (i < frames) _app->StepFrame();
        }
        engine::Input::SetGamepadStick({0, 0});
        return "walk-to '" + name + "' did not arrive in " + std::to_string(seconds) +
               " s: " + Whereabouts(name);
    }
    // Walks the commander toward the object `name` as WalkTo does (without stopping within 1 unit)
    // until `done` holds, checked before each frame, for at most `seconds`; then lets the stick go.
    // Whether `done` came to hold: for walks that end where something happens (a zone that
    // reacts, a pop-up that takes the input).
    bool WalkUntil(const std::string& name, const std::function<bool()>& done, double seconds = 20.0) {
        const bool happened = RunUntil(
            [&] {
                std::string why;
                Steer(name, why);
                return done();
            },
            seconds);
        engine::Input::SetGamepadStick({0, 0});
        return happened;
    }
    // Keeps the commander at the object `name` for `seconds` of frames, walking after it whenever
    // it is more than 1 unit away (the tank's zone rides on a moving tank); the reason on failure.
    std::string StayAt(const std::string& name, double seconds) {
        const int frames = int(seconds / engine::Application::FixedFrameDelta() + 0.5);
        for (int i = 0; i < frames; ++i) {
            std::string why;
            if (Steer(name, why) && !why.empty()) return why;
            _app->StepFrame();
        }
        engine::Input::SetGamepadStick({0, 0});
        return {};
    }
    // Runs frames until the named button can be pressed (the top-most interactable hit), for at
    // most `seconds` of game time, and presses it then, as a player presses a button once what
    // covered it has gone; the reason when it never could be.
    std::string PressWhenUncovered(const std::string& name, double seconds = 10.0) {
        RunUntil([&] { return CanPress(name).empty(); }, seconds);
        return Click(name);
    }
    // Presses the consent pop-up's accept button once it can be pressed.
    std::string AcceptConsent(double seconds = 5.0) {
        return PressWhenUncovered("ConsentAcceptButton", seconds);
    }
    // Runs frames until the level flow has entered `state` (for at most `seconds`); whether it did.
    bool RunUntilState(const std::string& state, double seconds = 10.0) {
        return RunUntil([&] { return !_states.empty() && _states.back() == state; }, seconds);
    }

    const std::string& DataDir() const { return _dataDir; }
    const std::vector<std::string>& States() const { return _states; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    engine::SceneObject* FindObject(const std::string& name) {
        engine::SceneObject* o = Scene().Find(name);
        return o ? o : Scene().FindByName(name);
    }
    // One frame's stick toward `name`; true when he has arrived (the stick let go) or the walk
    // cannot go on (the reason in `why`).
    bool Steer(const std::string& name, std::string& why) {
        engine::SceneObject* target = FindObject(name);
        auto* avatar = Scene().FindObjectOfType<engine::ScriptAvatar>(true);
        if (!target || !avatar) {
            why = "walk-to: no object '" + name + "' or no ScriptAvatar";
            return true;
        }
        const std::optional<engine::Vector2> axis = engine::InputScript::SteerToward(
            avatar->GetTransform().Position(), target->GetTransform().Position());
        engine::Input::SetGamepadStick(axis.value_or(engine::Vector2(0, 0)));
        return !axis;
    }
    std::string Whereabouts(const std::string& name) {
        const engine::Vector3 to = FindObject(name)->GetTransform().Position();
        const engine::Vector3 at =
            Scene().FindObjectOfType<engine::ScriptAvatar>(true)->GetTransform().Position();
        return engine::Format("the target at ({0}, {1}, {2}), he at ({3}, {4}, {5})", to.x, to.y, to.z, at.x,
                              at.y, at.z);
    }
    engine::Button* FindButton(const std::string& name) {
        engine::SceneObject* o = FindObject(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    static void Sink(engine::LogLevel level, std::string_view line, void* user) {
        auto* self = static_cast<GameHarness*>(user);
        if (line.rfind("state: ", 0) == 0) self->_states.emplace_back(line.substr(7));
        if (level == engine::LogLevel::Warning) self->_warnings.emplace_back(line);
        if (level == engine::LogLevel::Error) self->_errors.emplace_back(line);
    }

    engine::ContentScene _content;
    std::unique_ptr<engine::Application> _app;
    std::string _dataDir;
    std::vector<std::string> _states;
    std::vector<std::string> _warnings;
    std::vector<std::string> _errors;
};

} // namespace testing_support
