#pragma once
// WorldFixture: a real scene in a real frame loop whose frames last one fixed step (0.02 s), with
// tweens and tasks running and the game's content types registered, for the camera and tutorial
// components loaded from scene JSON the test writes.
#include <stdexcept>
#include <string>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "tests/game/SceneFiles.h"
#include "tests/support/SceneFixture.h"

namespace worldtest {

class WorldFixture : public engine::test::SceneFixture {
private:
    testing_support::SceneFiles _files{"world"}; // first: the store reads its folder

protected:
    WorldFixture() {
        engine::RegisterEngineTypes(Registry);
        game::RegisterGameTypes(Registry);
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TaskScheduler::Instance());
        loop.AddSystem(&engine::TweenManager::Instance());
        FrameDelta = engine::Time::FixedDeltaTime();
    }
    ~WorldFixture() override {
        engine::TweenManager::Instance().KillAll();
        engine::TaskScheduler::Instance().Clear();
    }

    // Builds the objects of a scene file's text into the test scene.
    void Load(const std::string& json) { _files.Load(Store, scene, json); }
    std::string LoadFailure(const std::string& json) { return _files.LoadFailure(Store, scene, json); }
    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* o = scene.Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T> T& Get(const std::string& path) { return *Find(path).GetComponent<T>(); }
    void Seconds(double seconds) { Frames(int(seconds / FrameDelta + 0.5)); }

    engine::TypeRegistry Registry;
    engine::ContentStore Store{Registry, _files.Dir().string()};
};

} // namespace worldtest
