#pragma once
// CombatFixture: a real scene in a real frame loop with real physics, whose frames last one
// fixed step (0.02 s), a content folder of its own for the templates a test builds its units from,
// plus small builders for what combat code meets: a Health on a tagged collider, a registered
// target with its own alive flag.
#include <gtest/gtest.h>

#include <string>

#include "ContentFolder.h"
#include "engine/app/ContentScene.h"
#include "engine/content/TypeRegistry.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTypes.h"
#include "game/units/Health.h"
#include "game/units/ITarget.h"

namespace combat_test {

// A unit as the registry sees it: its own alive flag and priority, aimed at its own transform.
class TestTarget : public engine::Component, public game::ITarget {
public:
    bool Alive = true;
    bool LowPriority = false;
    float DamageTaken = 0;
    bool IsAlive() const override { return Alive; }
    bool IsLowPriority() const override { return LowPriority; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    game::ITargetIndicator* TargetIndicator() const override { return nullptr; }
    void Damage(float value) override { DamageTaken += value; }
};

class CombatFixture : public ::testing::Test {
protected:
    CombatFixture() {
        RegisterTypesOnce();
        engine::Time::Reset();
        engine::RoutineScheduler::Instance().Clear();
        engine::Scene::SetActive(&scene);
        loop.SetScene(&scene);
    }
    ~CombatFixture() override {
        loop.SetScene(nullptr);
        scene.Teardown();
        engine::RoutineScheduler::Instance().Clear();
        engine::Scene::SetActive(nullptr);
        engine::Time::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame(engine::Time::FixedDeltaTime());
    }
    void Seconds(double seconds) { Frames(int(seconds / engine::Time::FixedDeltaTime() + 0.5)); }

    engine::SceneObject& Object(const std::string& name, engine::Vector3 position = {}) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    // A box collider of size 2 bearing `tag`, with a Health of `hp` when hp > 0.
    engine::SceneObject& Unit(const std::string& name, const std::string& tag, engine::Vector3 position,
                              float hp, bool trigger = false) {
        engine::SceneObject& o = Object(name, position);
        o.SetTag(tag);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.Size = {2, 2, 2};
        box.IsTrigger = trigger;
        if (hp > 0) {
            auto& h = o.AddComponent<game::Health>();
            h.ChangeHealth(hp);
        }
        return o;
    }
    static float Hp(engine::SceneObject& o) { return o.GetComponent<game::Health>()->CurrentHealthPoints(); }

    // Instantiate points a copy's references into the copied tree only for types the content
    // registry knows, as in the game.
    static void RegisterTypesOnce() {
        static engine::TypeRegistry registry;
        static const bool registered = [] {
            engine::RegisterEngineTypes(registry);
            game::RegisterGameTypes(registry);
            return true;
        }();
        (void)registered;
    }

    ContentFolder content{"combat"};
    engine::Scene scene{"Combat"};
    engine::FrameLoop loop;
};

} // namespace combat_test
