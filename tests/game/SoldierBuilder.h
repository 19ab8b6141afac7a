#pragma once
// The red foot soldier as the game makes it: the game's own soldier template (units/RedSoldier
// with its model, animation controller and materials) copied into the test's content folder and
// spawned from there, so a test meets the soldier exactly as a segment places it: its animator on
// the model, its rifle in the model's hand, its parts wired by the template.
#include <string>

#include "ContentFolder.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/units/AISoldier.h"
#include "game/units/Automate.h"
#include "game/units/PhysicsMovement.h"

namespace combat_test {

inline void UseGameSoldier(ContentFolder& content) {
    for (const char* file :
         {"templates/units/RedSoldier.json", "templates/units/SoldierModel.json", "assets/anim/Soldier.json",
          "assets/materials/TeamRed.json", "assets/materials/TeamBlue.json", "assets/materials/Gunmetal.json",
          "assets/materials/Helmet.json", "assets/materials/Skin.json", "assets/materials/TargetCircle.json",
          "assets/materials/Blink.json", "assets/materials/Dead.json"})
        content.CopyFromGame(file);
}

struct SoldierParts {
    game::AISoldier* Soldier = nullptr;
    game::Health* Health = nullptr;
    engine::RigidBody* Body = nullptr;
    game::PhysicsMovement* Movement = nullptr;
    engine::Animator* Animator = nullptr;
    game::AttackZone* Zone = nullptr;
    game::TokensHolder* Tokens = nullptr;
    game::SoldierAttack* Attack = nullptr;
    game::Automate* Rifle = nullptr;
};

// The parts of a soldier made from the template, found where the template puts them.
inline SoldierParts PartsOf(engine::SceneObject& o) {
    SoldierParts p;
    p.Soldier = o.GetComponent<game::AISoldier>();
    p.Health = o.GetComponent<game::Health>();
    p.Body = o.GetComponent<engine::RigidBody>();
    p.Movement = o.GetComponent<game::PhysicsMovement>();
    p.Animator = o.GetTransform().Find("Model")->GetSceneObject().GetComponent<engine::Animator>();
    p.Zone = o.GetComponent<game::AttackZone>();
    p.Tokens = o.GetComponent<game::TokensHolder>();
    p.Attack = o.GetComponent<game::SoldierAttack>();
    p.Rifle = static_cast<game::Automate*>(p.Attack->CurrentWeapon());
    return p;
}

// A soldier at `at` (under `parent` when given); UseGameSoldier must have run.
inline SoldierParts SpawnSoldier(ContentFolder& content, engine::Vector3 at = {},
                                 engine::Transform* parent = nullptr) {
    return PartsOf(content.Spawn("units/RedSoldier", at, parent));
}

} // namespace combat_test
