#pragma once
// TankFixture: the player's tank built from a template of the test's content folder, wired as the
// game's tank is (every part a reference inside the template, the animator on its model with the
// game's robot-tank controller, the main gun firing pooled Tank shells, the explosion templates,
// the upgrade station with its three lines and the game's part templates) and made through the
// container, as the scene makes it, on a real scene with real physics (no gravity, so no floor is
// needed). Routes are small templates too.
#include <sstream>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/anim/Animator.h"
#include "engine/di/Container.h"
#include "engine/di/InstantiateWithInjection.h"
#include "engine/scene/Instantiate.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "TokenFixture.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/AttackZoneView.h"
#include "game/economy/TankSkin.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/PhysicsMovement.h"
#include "game/units/RobotAnimator.h"
#include "game/units/TankAttack.h"
#include "game/units/TankDulo.h"
#include "game/units/TankVFX.h"
#include "game/units/TargetFinderService.h"
#include "game/world/Waypath.h"
#include "tests/support/ContentFiles.h"

namespace tank_test {

using engine::Vector3;

// A flame that plays only when asked, as the turbines' and the upgrade parts' are.
inline engine::ParticleSystem& Flame(engine::SceneObject& o) {
    engine::ParticleSettings settings;
    settings.PlayOnAwake = false;
    return o.AddComponent<engine::ParticleSystem>(settings);
}

// The tank's upgrade station as Main.json has it, smaller: the three lines with the game's level-0
// values (speed 420, resistance 1, range 30, main-gun damage 40) and the game's part templates,
// the zone, the timer, the panel, the joystick input it switches and the camera's view point.
inline std::string StationJson() {
    auto table = [](int first, int step) {
        std::string t;
        for (int i = 0; i < 16; ++i)
            t += (i ? ", " : "") + std::to_string(first + step * i);
        return "[" + t + "]";
    };
    auto line = [&](const std::string& name, const std::string& type, const std::string& fields) {
        return R"({"name": ")" + name + R"(", "components": [
            {"type": ")" + type + R"(", "_tank": {"ref": ".", "component": "BlueArmyTank"}, )" + fields +
               R"(, "_maxPrice": 100, "_upgradePrices": )" + table(3, 5) + R"(,
             "_upgradeEffect": {"ref": "UpgradeStation/)" + name + R"(", "component": "UpgradeEffect"},
             "_upgradeButton": {"ref": "UpgradeStation/)" + name + R"(/Button", "component": "Button"}},
            {"type": "UpgradeEffect", "_scalable": {"ref": "UpgradeStation/)" + name + R"("},
             "_upgradeVFX": {"ref": "UpgradeStation/)" + name + R"(", "component": "ParticleSystem"}},
            {"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}],
          "children": [{"name": "Button", "components": [{"type": "UiRect"}, {"type": "Button"}]}]})";
    };
    return R"({"name": "UpgradeStation", "components": [{"type": "TankUpgrader",
         "_inputService": {"ref": "UpgradeStation/Input", "component": "JoystickInput"},
         "_armorUpgrader": {"ref": "UpgradeStation/Armor", "component": "TankArmorUpgrader"},
         "_attackUpgrader": {"ref": "UpgradeStation/Attack", "component": "TankAttackUpgrader"},
         "_speedUpgrader": {"ref": "UpgradeStation/Speed", "component": "TankSpeedUpgrader"},
         "_trigger": {"ref": "UpgradeStation/UpgradeZone", "component": "UpgradeTankTrigger"},
         "_timer": {"ref": "UpgradeStation/Timer", "component": "RadianTimer"},
         "_panel": {"ref": "UpgradeStation/Panel", "component": "TankUpgraderPanel"},
         "_cameraOpenPosition": {"ref": "UpgradeStation/ViewPoint"}}],
       "children": [
         )" + line("Armor", "TankArmorUpgrader", R"("_damageResistance": )" + table(1, 1) + R"(,
             "_skins": [{"template": "tank/ArmorPlate0", "component": "TankArmorSkin"},
                        {"template": "tank/ArmorPlate1", "component": "TankArmorSkin"},
                        {"template": "tank/ArmorPlate2", "component": "TankArmorSkin"}])") + R"(,
         )" + line("Attack", "TankAttackUpgrader", R"("_mainGunRanges": )" + table(30, 1) +
                   R"(, "_mainGunDamageValue": )" + table(40, 4) + R"(,
             "_weapons": [{"template": "tank/MachineGun", "component": "MachineGun"},
                          {"template": "tank/Flamethrower", "component": "Flamethrower"}],
             "_drone": {"template": "tank/Drone", "component": "BlueArmyDrone"})") + R"(,
         )" + line("Speed", "TankSpeedUpgrader", R"("_speed": )" + table(420, 10) + R"(,
             "_skins": [{"template": "tank/SpeedPart0", "component": "TankSpeedSkin"},
                        {"template": "tank/SpeedPart1", "component": "TankSpeedSkin"}])") + R"(,
         {"name": "UpgradeZone", "components": [
            {"type": "CylinderCollider", "IsTrigger": true, "Radius": 2},
            {"type": "UpgradeTankTrigger", "_collider": {"ref": "UpgradeStation/UpgradeZone", "component": "CylinderCollider"},
             "_spriteRenderer": {"ref": "UpgradeStation/UpgradeZone", "component": "SpriteRenderer"},
             "_label": {"ref": "UpgradeStation/UpgradeZone", "component": "Text"}},
            {"type": "SpriteRenderer"}, {"type": "Text"}]},
         {"template": "ui/RadianTimer", "name": "Timer"},
         {"name": "Panel", "components": [{"type": "UiRect"}, {"type": "CanvasGroup"},
            {"type": "TankUpgraderPanel", "_canvasGroup": {"ref": "UpgradeStation/Panel", "component": "CanvasGroup"},
             "_hideButton": {"ref": "UpgradeStation/Panel/Close", "component": "Button"}}],
          "children": [{"name": "Close", "components": [{"type": "UiRect"}, {"type": "Button"}]}]},
         {"name": "Input", "components": [{"type": "JoystickInput", "_joystick": {"ref": "UpgradeStation/Input", "component": "Joystick"}},
            {"type": "UiRect"}, {"type": "Joystick"}]},
         {"name": "ViewPoint"}]})";
}

// The tank as Main.json has it, smaller: a 2 x 2 x 2 body, range 30, a main gun of cooldown 0.5
// with two muzzles 1.5 in front of the turret, bullet speed 40, its range circle on a child and its
// upgrade station; its visual model has a hull of two slots, the hull's and the turret's attachment
// points, the hit blink over the hull and the turret, and one part in the model: the level-9 armor
// plate, whose pieces are a skirt and a spare main gun that takes over when shown.
inline const std::string TankJson = R"({"name": "Tank", "tag": "BlueTeam", "components": [
    {"type": "RigidBody", "UseGravity": false, "Constraints": ["FreezeRotationX", "FreezeRotationZ"]},
    {"type": "BoxCollider", "Size": [2, 2, 2]},
    {"type": "PhysicsMovement", "_rigidbody": {"ref": ".", "component": "RigidBody"}},
    {"type": "Health", "_currentHealthPoints": 1000, "_maxHealthPoints": 1000},
    {"type": "AttackZone", "_enemyTeam": "Enemy", "_range": 30},
    {"type": "TankAttack", "_weapons": [{"ref": "Tower/MainGun", "component": "TankDulo"}], "_tower": {"ref": "Tower"}},
    {"type": "TokensHolder"},
    {"type": "RobotAnimator", "_animator": {"ref": "Model", "component": "Animator"},
     "_movement": {"ref": ".", "component": "PhysicsMovement"}},
    {"type": "TankVFX", "_turbineFlame": [{"ref": "ExhaustLeft", "component": "ParticleSystem"},
                                          {"ref": "ExhaustRight", "component": "ParticleSystem"}]},
    {"type": "DamageBlinkEffect", "_health": {"ref": ".", "component": "Health"}, "_blink": {"asset": "materials/Blink"},
     "_renderers": [{"ref": "Model/Hull", "component": "MeshRenderer"}, {"ref": "Tower/TowerMesh", "component": "MeshRenderer"}]},
    {"type": "BlueArmyTank", "_skin": {"ref": "Model", "component": "TankSkin"}, "_effects": {"ref": ".", "component": "TankVFX"},
     "_animator": {"ref": ".", "component": "RobotAnimator"}, "_movement": {"ref": ".", "component": "PhysicsMovement"},
     "_health": {"ref": ".", "component": "Health"}, "_attack": {"ref": ".", "component": "TankAttack"},
     "_attackZone": {"ref": ".", "component": "AttackZone"}, "_attackZoneView": {"ref": "RangeCircle", "component": "AttackZoneView"},
     "_explosion": {"template": "TankExplosion", "component": "Explosion"},
     "_explodeVFX": {"template": "TankBlast", "component": "ParticleSystem"},
     "_tankUpgrader": {"ref": "UpgradeStation", "component": "TankUpgrader"}, "_tokensHolder": {"ref": ".", "component": "TokensHolder"}}],
  "children": [
    {"name": "Model", "components": [{"type": "Animator", "Controller": {"asset": "anim/RobotTank"}},
        {"type": "TankSkin", "_baseContainer": {"ref": "Model/Base"}, "_towerContainer": {"ref": "Tower/Mount"},
         "_defaultMaterial": {"asset": "materials/TeamBlue"}, "_blinkEffect": {"ref": ".", "component": "DamageBlinkEffect"},
         "_droneWaypath": {"ref": "DronePatrol", "component": "DronePatrolWaypath"},
         "_inModelUprades": [{"UpgradeKey": {"template": "tank/ArmorPlate2", "component": "TankArmorSkin"},
                              "UpgradeVisuals": [{"ref": "Model/Skirt"}, {"ref": "Model/SpareGun"}]}]}],
     "children": [
        {"name": "Hull", "components": [{"type": "MeshRenderer", "Primitive": "Box",
            "Materials": [{"asset": "materials/TeamBlue"}, {"asset": "materials/Visor"}]}]},
        {"name": "Base"},
        {"name": "Skirt", "active": false, "components": [{"type": "MeshRenderer", "Primitive": "Box",
            "Materials": [{"asset": "materials/Gunmetal"}]}]},
        {"name": "SpareGun", "active": false, "components": [
            {"type": "WearponSkinDopelganger", "_tank": {"ref": ".", "component": "BlueArmyTank"},
             "_wearpon": {"ref": "Model/SpareGun", "component": "TankDulo"}},
            {"type": "TankDulo", "Cooldown": 0.5, "_selfTag": "BlueTeam", "_enemyTag": "RedTeam", "_bulletSpeed": 40,
             "_muzzleRight": {"ref": "Tower/MuzzleRight"}, "_muzzleLeft": {"ref": "Tower/MuzzleLeft"}}]}]},
    {"name": "DronePatrol", "components": [{"type": "DronePatrolWaypath"}]},
    {"name": "Tower", "transform": {"position": [0, 2, 0]}, "children": [
        {"name": "TowerMesh", "components": [{"type": "MeshRenderer", "Primitive": "Box",
            "Materials": [{"asset": "materials/Gunmetal"}]}]},
        {"name": "Mount"},
        {"name": "MuzzleRight", "transform": {"position": [0.5, 0, 1.5]}},
        {"name": "MuzzleLeft", "transform": {"position": [-0.5, 0, 1.5]}},
        {"name": "MainGun", "components": [{"type": "TankDulo", "Cooldown": 0.5, "_selfTag": "BlueTeam",
            "_enemyTag": "RedTeam", "_bulletSpeed": 40, "_muzzleRight": {"ref": "Tower/MuzzleRight"},
            "_muzzleLeft": {"ref": "Tower/MuzzleLeft"}}]}]},
    {"name": "ExhaustLeft", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]},
    {"name": "ExhaustRight", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]},
    {"name": "RangeCircle", "transform": {"scale": [4.5, 4.5, 4.5]}, "components": [{"type": "LineRenderer"},
        {"type": "AttackZoneView", "_vertices": 8, "_lineRenderer": {"ref": "RangeCircle", "component": "LineRenderer"},
         "_attackZone": {"ref": ".", "component": "AttackZone"}, "_owner": {"ref": "."}}]},
    )" + StationJson() + "]}";

class TankFixture : public combat_test::PoolFixture {
protected:
    TankFixture() {
        engine::Prefs::OpenFile(":memory:");
        content.CopyFromGame("assets/anim/RobotTank.json");
        content.Template("TankBlast", R"({"name": "TankBlast", "components": [{"type": "ParticleSystem",
            "Settings": {"PlayOnAwake": false, "Loop": false, "Duration": 0.5, "StartLifetime": {"Min": 0.5, "Max": 0.5},
            "StopAction": "Destroy"}}]})");
        content.Template("TankExplosion", R"({"name": "TankExplosion",
            "components": [{"type": "Explosion", "_parts": {"ref": "Parts"}}],
            "children": [{"name": "Parts", "active": false, "children": [
                {"name": "Wreck", "components": [{"type": "MeshRenderer", "Primitive": "Box"}]}]}]})");
        content.Template("Tank", TankJson);
        testing_support::CopyNamedContent(TankJson, content.Dir());
        ShotTemplate("Shell");
        ProjectilePool({{"Tank", "Shell", 4}});
        auto& c = scene.EnsureSystem<engine::di::Container>();
        c.BindInstance(_saves).ToInterfaces();
        c.Start();
    }
    ~TankFixture() override {
        loop.SetScene(nullptr);
        scene.Teardown();
        engine::Prefs::Close();
    }

    // The whole tank at `at`, facing +z, as the container makes it.
    game::BlueArmyTank& MakeTank(Vector3 at = {}) {
        engine::InstantiateOptions options;
        options.Position = at;
        options.Rotation = engine::math::Identity();
        options.BeforeWake = [this](engine::SceneObject& root) {
            // The drive reads the lines' tables only: the station's services (the ads, the
            // analytics, the commander's record, the stack, the camera and the commander) are
            // never reached here.
            for (game::Upgrader* c : root.GetComponentsInChildren<game::Upgrader>(true))
                c->MarkInjected();
            root.GetComponentInChildren<game::TankUpgrader>(true)->MarkInjected();
            scene.GetSystem<engine::di::Container>()->InjectTree(root);
        };
        engine::SceneObject& o = engine::Instantiate(content.Store().Template("Tank"), nullptr, options);
        tank = o.GetComponent<game::BlueArmyTank>();
        body = o.GetComponent<engine::RigidBody>();
        movement = o.GetComponent<game::PhysicsMovement>();
        health = o.GetComponent<game::Health>();
        zone = o.GetComponent<game::AttackZone>();
        view = &tank->AttackZoneView(); // detached from the tank when it woke
        attack = o.GetComponent<game::TankAttack>();
        gun = static_cast<game::TankDulo*>(attack->CurrentWeapon());
        holder = o.GetComponent<game::TokensHolder>();
        animator = o.GetTransform().Find("Model")->GetSceneObject().GetComponent<engine::Animator>();
        robotAnimator = o.GetComponent<game::RobotAnimator>();
        effects = o.GetComponent<game::TankVFX>();
        upgrader = o.GetComponentInChildren<game::TankUpgrader>();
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
        content.Template(file,
                         "{\"name\": \"Route\", \"components\": [{\"type\": \"Waypath\", \"_pathes\": [" +
                             refs.str() + "]}], \"children\": [" + nodes.str() + "]}");
        return *content.Spawn(file).GetComponent<game::Waypath>();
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

private:
    std::shared_ptr<ZorvikGames::Save::TankUpgradeStorage> _storage =
        std::make_shared<ZorvikGames::Save::TankUpgradeStorage>();
    std::shared_ptr<ZorvikGames::Save::SaveLoadService> _saves =
        std::make_shared<ZorvikGames::Save::SaveLoadService>(
            std::vector<std::shared_ptr<ZorvikGames::Save::ISaveStorage>>{_storage});
    std::vector<game::ITarget*> _enemies;
    int _routes = 0;
};

} // namespace tank_test
