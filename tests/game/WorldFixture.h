#pragma once
// WorldFixture: a real scene in a real frame loop whose frames last one fixed step (0.02 s), with
// tweens and tasks running and the game's content types registered, for the camera and tutorial
// components loaded from scene JSON the test writes.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "tests/support/SceneFixture.h"

namespace worldtest {

class WorldFixture : public engine::test::SceneFixture {
private:
    std::filesystem::path _dir =
        std::filesystem::temp_directory_path() / ("ironescort-world-" + std::to_string(::getpid()));
    int _files = 0;

protected:
    WorldFixture() {
        engine::RegisterEngineTypes(Registry);
        game::RegisterGameTypes(Registry);
        std::filesystem::create_directories(_dir);
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TaskScheduler::Instance());
        loop.AddSystem(&engine::TweenManager::Instance());
        FrameDelta = engine::Time::FixedDeltaTime();
    }
    ~WorldFixture() override {
        engine::TweenManager::Instance().KillAll();
        engine::TaskScheduler::Instance().Clear();
        std::filesystem::remove_all(_dir);
    }

    // Builds the objects of a scene file's text into the test scene.
    void Load(const std::string& json) {
        const std::string file = (_dir / ("Test" + std::to_string(_files++) + ".json")).string();
        std::ofstream(file) << json;
        Store.LoadSceneFile(scene, file);
    }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* o = scene.Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T> T& Get(const std::string& path) { return *Find(path).GetComponent<T>(); }
    // The JSON path a load of `json` fails at, or "loaded" when it does not fail.
    std::string LoadFailure(const std::string& json) {
        try {
            Load(json);
        } catch (const engine::ContentError& e) {
            return e.JsonPath();
        }
        return "loaded";
    }
    void Seconds(double seconds) { Frames(int(seconds / FrameDelta + 0.5)); }

    engine::TypeRegistry Registry;
    engine::ContentStore Store{Registry, _dir.string()};
};

} // namespace worldtest
