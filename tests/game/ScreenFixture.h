#pragma once
// ScreenFixture: screens and widgets built from JSON through the real content store over the
// game's content folder (its sprites and templates), in a scene driven by the real frame loop
// with tweens and tasks, on a 1080x1920 screen (canvas units are pixels), an in-memory
// preference store and recorded links. Buttons are pressed through hit-testing, as a player does.
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SceneFixture.h"

namespace screentest {

// {"ref": path} or {"ref": path, "component": type}.
inline std::string Ref(const std::string& path, const std::string& component = {}) {
    return "{\"ref\": \"" + path + "\"" +
           (component.empty() ? "" : ", \"component\": \"" + component + "\"") + "}";
}

// A UiRect centred on its anchor point (fractions of the parent), of `w` x `h` canvas units.
inline std::string RectAt(float ax, float ay, float w, float h) {
    return "{\"type\": \"UiRect\", \"AnchorMin\": [" + std::to_string(ax) + ", " + std::to_string(ay) +
           "], \"AnchorMax\": [" + std::to_string(ax) + ", " + std::to_string(ay) + "], \"SizeDelta\": [" +
           std::to_string(w) + ", " + std::to_string(h) + "]}";
}

class ScreenFixture : public engine::test::SceneFixture {
protected:
    ScreenFixture() {
        engine::RegisterEngineTypes(_registry);
        game::RegisterGameTypes(_registry);
        engine::Screen::SetSize(1080, 1920);
        engine::Input::Reset();
        engine::Prefs::OpenFile(":memory:");
        engine::platform::Device::Reset();
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TaskScheduler::Instance());
        loop.AddSystem(&engine::TweenManager::Instance());
        std::filesystem::create_directories(_dir);
        engine::Log::SetSink(&ScreenFixture::Sink, this);
        FrameDelta = 0.25;
    }
    ~ScreenFixture() override {
        engine::Log::SetSink(nullptr, nullptr);
        engine::TweenManager::Instance().KillAll();
        engine::TaskScheduler::Instance().Clear();
        engine::platform::Device::Reset();
        engine::Prefs::Close();
        engine::Screen::SetSize(540, 960);
        std::filesystem::remove_all(_dir);
    }

    // Builds `objects` (the members of a scene file's "objects" array) under a screen-space
    // "Canvas" root, then runs one frame so every clock has a delta. With `bind`, the objects are
    // composed as a scene is: `bind` fills the scene's container, which injects every component
    // before anything wakes.
    void Load(const std::string& objects, const std::function<void(engine::di::Container&)>& bind = {}) {
        const std::string file = (_dir / "Test.json").string();
        std::ofstream(file)
            << "{\"objects\": [{\"name\": \"Canvas\", \"components\": [{\"type\": \"Canvas\"}, "
               "{\"type\": \"UiRect\"}], \"children\": ["
            << objects << "]}]}";
        if (bind) {
            auto& container = scene.EnsureSystem<engine::di::Container>();
            bind(container);
            engine::Scene::CreationBatch batch(scene);
            Store.LoadSceneFile(scene, file);
            container.Start();
        } else {
            Store.LoadSceneFile(scene, file);
        }
        Frame();
    }
    // The content error of loading `objects`, or "" when they load.
    std::string LoadError(const std::string& objects) {
        try {
            Load(objects);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return {};
    }

    template <class T> T& Get(const std::string& path) {
        engine::SceneObject* o = scene.Find("Canvas/" + path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no " + engine::TypeNameOf<T>() + " on Canvas/" + path);
        return *c;
    }
    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* o = scene.Find("Canvas/" + path);
        if (!o) throw std::runtime_error("no object Canvas/" + path);
        return *o;
    }
    // Presses and releases the button at `path` through hit-testing; the reason on failure.
    std::string Click(const std::string& path) {
        std::string why;
        return scene.EnsureSystem<engine::EventSystem>().Click(Get<engine::Button>(path), why) ? std::string()
                                                                                               : why;
    }

    engine::TypeRegistry _registry;
    engine::ContentStore Store{_registry, testing_support::SourceContentDir()};
    std::vector<std::string> Errors, Warnings;

private:
    static void Sink(engine::LogLevel level, std::string_view text, void* user) {
        auto* self = static_cast<ScreenFixture*>(user);
        if (level == engine::LogLevel::Warning) self->Warnings.emplace_back(text);
        if (level >= engine::LogLevel::Error) self->Errors.emplace_back(text);
    }
    std::filesystem::path _dir =
        std::filesystem::temp_directory_path() / ("ironescort-screens-" + std::to_string(::getpid()));
};

} // namespace screentest
