/*
 * Ties a robot tank's parts together: movement calls go to the movement and, if present, to the
 * animator, while the end of its health leads to its own destruction. The health event is
 * subscribed on enable and dropped on disable. Parts are looked up on each call.
 */
#include "game/units/RedArmyTank.h"

#include "engine/scene/SceneObject.h"
#include "game/units/Health.h"
#include "game/units/Movement.h"
#include "game/units/RequiredPart.h"
#include "game/units/RobotAnimator.h"
#include "game/units/TankAttack.h"
#include "game/units/TargetIndicator.h"

namespace game {

void RedArmyTank::Reflect(engine::TypeBuilder<RedArmyTank>& t) {
    t.Field("_movement", &RedArmyTank::_movement)
        .Field("_health", &RedArmyTank::_health)
        .Field("_attack", &RedArmyTank::_attack)
        .Field("_targetIndicator", &RedArmyTank::_targetIndicator)
        .Field("_robotAnimator", &RedArmyTank::_robotAnimator);
}

TankAttack& RedArmyTank::Attack() const {
    return RequiredPart(_attack, *this, "RedArmyTank", "_attack");
}
game::Movement& RedArmyTank::Movement() const {
    return RequiredPart(_movement, *this, "RedArmyTank", "_movement");
}
game::Health& RedArmyTank::Health() const {
    return RequiredPart(_health, *this, "RedArmyTank", "_health");
}

void RedArmyTank::OnEnable() {
    // Goes through the throwing accessor, so a tank without health fails as soon as it is enabled,
    // not at its first hit.
    Health().HealthPointsEnded.Add(this, &RedArmyTank::OnHealthPointsEnded);
}

void RedArmyTank::OnDisable() {
    // The health may already be gone when the scene is torn down.
    if (game::Health* health = _health.Get())
        health->HealthPointsEnded.Remove(this, &RedArmyTank::OnHealthPointsEnded);
}

void RedArmyTank::Move(engine::Vector3 direction) {
    game::Movement& movement = Movement();
    movement.Move(direction);
    movement.Rotation(direction);
    if (RobotAnimator* animator = _robotAnimator.Get()) animator->SetWalkState();
}

void RedArmyTank::StopMovement() {
    Movement().Stop();
    if (RobotAnimator* animator = _robotAnimator.Get()) animator->SetIdleState();
}

void RedArmyTank::OnHealthPointsEnded() {
    // Raised before the object is given up for destruction, so listeners run ahead of that request
    // and can still use the tank.
    _destroyed.Raise();
    engine::Destroy(GetSceneObject());
}

} // namespace game
