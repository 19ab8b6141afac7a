#pragma once
// A red foot soldier built in code from its real parts, as the soldier template puts them on one
// object: health, a rigid body with a capsule, physics movement, an animator with the soldier
// controller's parameters, the animation wrapper, marker, attack zone, token holder (from content,
// on a child), the attack and its rifle, and the camera caretaker on a child.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/units/AISoldier.h"
#include "game/units/Automate.h"
#include "game/units/PhysicsMovement.h"
#include "game/world/CaretakerInCamera.h"
#include "TokenFixture.h"

namespace combat_test {

inline engine::AnimatorController& SoldierController() {
    static engine::AnimatorController controller = [] {
        engine::AnimatorController c("Soldier");
        c.AddBool("Movement").AddBool("Shooting").AddBool("Drive").AddTrigger("Dead");
        c.AddState({"Idle", {}, 1, ""});
        c.AddState({"Death", {}, 1, ""});
        c.AddTransition({"", "Death", {{"Dead", engine::ConditionMode::If}}});
        return c;
    }();
    return controller;
}

struct SoldierParts {
    game::AISoldier* Soldier = nullptr;
    game::Health* Health = nullptr;
    engine::RigidBody* Body = nullptr;
    game::PhysicsMovement* Movement = nullptr;
    engine::Animator* Animator = nullptr;
    game::TargetIndicator* Indicator = nullptr;
    game::CaretakerInCamera* Caretaker = nullptr;
    game::AttackZone* Zone = nullptr;
    game::TokensHolder* Tokens = nullptr; // null when built with a negative token count
    game::SoldierAttack* Attack = nullptr;
    game::Automate* Rifle = nullptr;
};

// The parts go on `o` while it is switched off, so the soldier meets all of them when it is
// enabled; `o` is switched back on when it was on. The zone searches its default team with range
// `range`; speed 330 is 5.5 units per second.
inline SoldierParts BuildSoldier(engine::SceneObject& o, float hp = 60, int tokens = 1, float range = 40) {
    const bool wasActive = o.ActiveSelf();
    o.SetActive(false);
    SoldierParts p;
    p.Health = &o.AddComponent<game::Health>();
    p.Health->ChangeHealth(hp);
    p.Body = &o.AddComponent<engine::RigidBody>();
    p.Body->SetConstraints(engine::BodyConstraints::FreezeRotationX | engine::BodyConstraints::FreezeRotationZ);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.Center = {0, 1, 0};
    capsule.Radius = 0.4f;
    p.Movement = &o.AddComponent<game::PhysicsMovement>();
    p.Movement->SetRigidbody(p.Body);
    p.Movement->ChangeSpeed(330);
    p.Animator = &o.AddComponent<engine::Animator>();
    p.Animator->SetController(&SoldierController());
    auto& animation = o.AddComponent<game::SoldierAnimation>();
    animation.SetAnimator(p.Animator);
    p.Indicator = &o.AddComponent<game::TargetIndicator>();
    // On a child, as in the template: it turns its own object to the camera.
    p.Caretaker = &o.GetScene().CreateObject("Caretaker", &o).AddComponent<game::CaretakerInCamera>();
    p.Zone = &o.AddComponent<game::AttackZone>();
    p.Zone->ChangeRange(range);
    if (tokens >= 0) p.Tokens = &TokensHolderOn(o, tokens);
    p.Rifle = &o.AddComponent<game::Automate>();
    p.Rifle->Cooldown = 0.3f;
    p.Attack = &o.AddComponent<game::SoldierAttack>();
    p.Attack->SetParts(p.Rifle, &animation, &o);
    p.Soldier = &o.AddComponent<game::AISoldier>();
    p.Soldier->SetSoldierParts(p.Health, p.Movement, &animation, p.Indicator);
    p.Soldier->SetParts(p.Zone, p.Tokens, p.Attack, p.Caretaker);
    if (wasActive) o.SetActive(true);
    return p;
}

} // namespace combat_test
