/*
 * Moves the drone from one patrol point to the next and watches for a live target. Enter claims a
 * point, Tick flies to it and counts the stay, and Exit gives it back. The IsFree flags live on
 * the points themselves, so drones sharing a route see each other's claims.
 */
#include "game/units/DronePatrolState.h"

#include "engine/loop/Time.h"
#include "game/core/TransformExtensions.h"
#include "game/units/DroneMovementToTargetState.h"

namespace game {

DronePatrolState::DronePatrolState(IStateMachine& stateMachine, Movement& movement,
                                   engine::Transform& transform, engine::Ref<DronePatrolWaypath> waypath,
                                   engine::Ref<AttackZone> attackZone)
    : _stateMachine(stateMachine), _movement(movement), _transform(transform), _waypath(std::move(waypath)),
      _attackZone(std::move(attackZone)) {
}

void DronePatrolState::Claim() {
    DronePatrolWaypath* waypath = _waypath.Get();
    _patrolPoint = waypath ? waypath->GetFreePoint() : nullptr;
    // The stay restarts only when a point was obtained; a failed claim leaves the state without
    // one, and Tick tries again.
    if (PatrolPoint* point = _patrolPoint.Get()) {
        point->IsFree = false;
        _waitTime = 0;
    }
}

void DronePatrolState::Enter() {
    Claim();
}

void DronePatrolState::Exit() {
    if (PatrolPoint* point = _patrolPoint.Get()) point->IsFree = true;
}

void DronePatrolState::Tick(float) {
    if (!_patrolPoint) Claim();
    PatrolPoint* point = _patrolPoint.Get();
    if (!point) {
        if (AttackZone::LiveTargetOf(_attackZone.Get())) _stateMachine.Enter<DroneMovementToTargetState>();
        return;
    }

    if (_waitTime > SecondsBeforeSwitchPosition) {
        // Freed before the reference is replaced, since afterwards this state no longer knows
        // which point it held.
        point->IsFree = true;
        _patrolPoint = _waypath->GetNextPlace(point->Id);
        _waitTime = 0;
        // The switch uses up this tick; flying toward the new point and looking for a target
        // resume with the next one.
        return;
    }
    // Leaving frees the point; this tick still flies toward it once.
    if (AttackZone::LiveTargetOf(_attackZone.Get())) _stateMachine.Enter<DroneMovementToTargetState>();

    const float deltaTime = engine::Time::DeltaTime();
    _waitTime += deltaTime;
    const engine::Vector3 target = point->GetTransform().Position();
    _movement.Move(target);
    // A normalised offset has a length of about 1 unless the drone is practically on the point.
    // The test therefore skips the turn when there is no direction left to face.
    if (engine::math::SqrMagnitude(engine::math::Normalize(target - _transform.Position())) > 0.0001f)
        TransformExtensions::LookAtXZ(_transform, target, TurnSpeed * deltaTime);
}

} // namespace game
