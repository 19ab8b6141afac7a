/*
 * Joins a foot unit's health, movement and animation: walking drives the last two together, and
 * damage goes to the health, whose event comes back to start the death sequence. That event is
 * heard only between OnEnable and OnDisable.
 */
#include "game/units/Soldier.h"

#include "game/units/RequiredPart.h"

namespace game {

void Soldier::Reflect(engine::TypeBuilder<Soldier>& t) {
    t.Field("_health", &Soldier::_health)
        .Field("_movement", &Soldier::_movement)
        .Field("_animation", &Soldier::_animation)
        .Field("_targetIndicator", &Soldier::_targetIndicator);
}

game::SoldierAnimation& Soldier::Animation() {
    return RequiredPart(_animation, *this, "Soldier", "animation");
}
game::Movement& Soldier::Movement() {
    return RequiredPart(_movement, *this, "Soldier", "movement");
}
game::Health& Soldier::Health() const {
    return RequiredPart(_health, *this, "Soldier", "health");
}

engine::Transform& Soldier::AimTransform() const {
    return GetTransform();
}

ITargetIndicator* Soldier::TargetIndicator() const {
    return _targetIndicator.Get();
}

bool Soldier::IsAlive() const {
    return Health().IsAlive();
}

void Soldier::Damage(float value) {
    // Death is not handled here; it arrives through HealthPointsEnded.
    Health().Damage(value);
}

void Soldier::Move(engine::Vector3 direction) {
    // The animation is looked up first, so if it is missing the call throws before the soldier has
    // moved.
    Animation().PlayMovement(true);
    game::Movement& movement = Movement();
    movement.Move(direction);
    movement.Rotation(direction);
}

void Soldier::StopMovement() {
    Animation().PlayMovement(false);
    Movement().Stop();
}

void Soldier::OnHealthPointsEnded() {
    OnDestroyed();
    Animation().PlayDead();
    Dead.Raise();
    // Stays last because it leads to OnDisable; the death trigger and the Dead listeners have had
    // their turn by then.
    GetSceneObject().SetActive(false);
}

void Soldier::OnEnable() {
    Health().HealthPointsEnded.Add(this, &Soldier::OnHealthPointsEnded);
}

void Soldier::OnDisable() {
    // The health may already be gone when the scene is torn down.
    if (game::Health* health = _health.Get()) health->HealthPointsEnded.Remove(this, &Soldier::OnHealthPointsEnded);
}

} // namespace game
