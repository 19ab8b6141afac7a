#pragma once
// TankFixture: the player's tank built in code on a real scene with real physics (no gravity, so
// no floor is needed), with every part it drives: movement on a rigid body, health, attack zone
// and range line, the turret attack with a real twin gun firing pooled Tank shells, the animator
// and its controller, turbine flames, the upgrade station stand-in, the token holder, the golden
// offer stand-in and the explosion templates. Routes are small templates loaded through the real
// content store.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentStore.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Instantiate.h"
#include "TokenFixture.h"
#include "game/shells/ArmyUnitShells.h"
#include "game/shells/IndicatorShells.h"
#include "game/shells/ServiceShells.h"
#include "game/shells/TankShells.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/PhysicsMovement.h"
#include "game/units/RobotAnimator.h"
#include "game/units/TankAttack.h"
#include "game/units/TankDulo.h"
#include "game/units/TankVFX.h"
#include "game/units/TargetFinderService.h"
#include "game/world/Waypath.h"

namespace tank_test {

using engine::Vector3;

// The walk and idle states with the walk's speed parameter, as the robot tanks' asset defines them.
inline engine::AnimatorController& RobotController() {
    static engine::AnimatorController controller = [] {
        engine::AnimatorController c("RobotTank");
        c.AddFloat("SpeedMultiplyer", 1);
        c.AddState({"Idle", {}, 1, ""});
        c.AddState({"Walk", {}, 1, "SpeedMultiplyer"});
        return c;
    }();
    return controller;
}

inline engine::ParticleSystem& Flame(engine::SceneObject& o) {
    engine::ParticleSettings settings;
    settings.PlayOnAwake = false;
    return o.AddComponent<engine::ParticleSystem>(settings);
}

class TankFixture : public combat_test::PoolFixture {
protected:
    TankFixture()
        : _dir(std::filesystem::temp_directory_path() / ("tank-routes-" + std::to_string(::getpid()))) {
        engine::RegisterEngineTypes(_registry);
        game::RegisterGameTypes(_registry);
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir / "templates");
        ProjectilePool({{game::ProjectileType::Tank, &ProjectileTemplate("Shell"), 4}});
    }
    ~TankFixture() override { std::filesystem::remove_all(_dir); }

    // The whole tank at `at`, facing +z, its parts wired, its object active.
    game::BlueArmyTank& MakeTank(Vector3 at = {}) {
        engine::SceneObject& o = Object("Tank", at);
        o.SetActive(false);
        o.SetTag("BlueTeam");
        body = &o.AddComponent<engine::RigidBody>();
        body->SetUseGravity(false);
        o.AddComponent<engine::BoxCollider>().Size = {2, 2, 2};
        movement = &o.AddComponent<game::PhysicsMovement>();
        movement->SetRigidbody(body);
        health = &o.AddComponent<game::Health>();
        health->ChangeHealth(1000);
        zone = &o.AddComponent<game::AttackZone>();
        view = &o.AddComponent<game::AttackZoneView>();
        engine::SceneObject& tower = scene.CreateObject("Tower", &o);
        tower.GetTransform().SetLocalPosition({0, 2, 0});
        engine::SceneObject& gunObject = scene.CreateObject("Gun", &tower);
        engine::SceneObject& right = scene.CreateObject("MuzzleRight", &tower);
        right.GetTransform().SetLocalPosition({0.5f, 0, 1.5f});
        engine::SceneObject& left = scene.CreateObject("MuzzleLeft", &tower);
        left.GetTransform().SetLocalPosition({-0.5f, 0, 1.5f});
        gun = &gunObject.AddComponent<game::TankDulo>();
        gun->SetParts(&right, &left, 40);
        gun->SetTags("BlueTeam", "RedTeam");
        gun->Cooldown = 0.5f;
        attack = &o.AddComponent<game::TankAttack>();
        attack->SetParts({gun}, &tower);
        holder = &o.AddComponent<game::TokensHolder>();
        engine::SceneObject& model = scene.CreateObject("Model", &o);
        animator = &model.AddComponent<engine::Animator>();
        animator->SetController(&RobotController());
        robotAnimator = &o.AddComponent<game::RobotAnimator>();
        robotAnimator->SetParts(animator, movement);
        effects = &o.AddComponent<game::TankVFX>();
        for (const char* name : {"ExhaustLeft", "ExhaustRight"})
            effects->AddFlame(&Flame(scene.CreateObject(name, &o)));
        upgrader = &o.AddComponent<game::TankUpgrader>();
        upgrader->MarkInjected(); // the record is never saved here
        golden = &o.AddComponent<game::GoldenTankOffer>();
        engine::SceneObject& explosion = Object("ExplosionTemplate");
        explosion.SetActive(false);
        engine::SceneObject& explodeVfx = Object("ExplodeVfxTemplate");
        explodeVfx.SetActive(false);
        tank = &o.AddComponent<game::BlueArmyTank>();
        tank->SetParts({effects, robotAnimator, movement, health, nullptr, attack, zone, view,
                        &explosion.AddComponent<game::Explosion>(), &Flame(explodeVfx), upgrader, holder,
                        golden, nullptr});
        o.SetActive(true);
        registry.AddPlayerArmy({tank});
        return *tank;
    }

    // A route of points in driving order, from a template loaded through the content store.
    game::Waypath& Route(const std::vector<Vector3>& points) {
        std::ostringstream refs, nodes;
        for (size_t i = 0; i < points.size(); ++i) {
            const char* comma = i ? ", " : "";
            refs << comma << "{\"ref\": \"P" << i << "\"}";
            nodes << comma << "{\"name\": \"P" << i << "\", \"transform\": {\"position\": [" << points[i].x
                  << ", " << points[i].y << ", " << points[i].z << "]}}";
        }
        const std::string file = "Route" + std::to_string(_routes++);
        std::ofstream(_dir / "templates" / (file + ".json"))
            << "{\"name\": \"Route\", \"components\": [{\"type\": \"Waypath\", \"_pathes\": [" << refs.str()
            << "]}], \"children\": [" << nodes.str() << "]}";
        if (!_content) _content = std::make_unique<engine::ContentStore>(_registry, _dir.string());
        return *engine::Instantiate(_content->Template(file)).GetComponent<game::Waypath>();
    }

    // An enemy the registry hands to the zone, with its own alive flag.
    combat_test::TestTarget& Enemy(Vector3 at) {
        auto& target = Object("Enemy", at).AddComponent<combat_test::TestTarget>();
        _enemies.push_back(&target);
        registry.AddEnemyArmy(_enemies);
        return target;
    }

    // One physics step as the container drives the tank: the frame, then its two ticks.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            tank->Tick();
            tank->FixedTick();
        }
    }
    float Distance(const game::Waypath& route, int point) const {
        game::Waypath& r = const_cast<game::Waypath&>(route);
        const int cursor = r.GetPathIndex();
        r.SetPathIndex(point);
        const float d = glm::length(r.CurrentPath().Position() - tank->GetTransform().Position());
        r.SetPathIndex(cursor);
        return d;
    }
    Vector3 Velocity() const { return body->Velocity(); }

    game::TargetFinderService registry;
    game::BlueArmyTank* tank = nullptr;
    engine::RigidBody* body = nullptr;
    game::PhysicsMovement* movement = nullptr;
    game::Health* health = nullptr;
    game::AttackZone* zone = nullptr;
    game::AttackZoneView* view = nullptr;
    game::TankDulo* gun = nullptr;
    game::TankAttack* attack = nullptr;
    game::TokensHolder* holder = nullptr;
    engine::Animator* animator = nullptr;
    game::RobotAnimator* robotAnimator = nullptr;
    game::TankVFX* effects = nullptr;
    game::TankUpgrader* upgrader = nullptr;
    game::GoldenTankOffer* golden = nullptr;

private:
    engine::TypeRegistry _registry;
    std::filesystem::path _dir;
    std::unique_ptr<engine::ContentStore> _content;
    std::vector<game::ITarget*> _enemies;
    int _routes = 0;
};

} // namespace tank_test
