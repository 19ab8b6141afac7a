/*
 * Checks three things in order each tick: the route's end, a live target, then flight. The first
 * that applies decides the tick, so at the route's end the helicopter idles even with a live
 * target in its zone.
 */
#include "game/units/HelicopterMovementState.h"

#include "game/units/AttackZone.h"
#include "game/units/HelicopterAttackState.h"
#include "game/units/HelicopterFlight.h"
#include "game/units/HelicopterIdleState.h"
#include "game/units/Movement.h"

namespace game {

HelicopterMovementState::HelicopterMovementState(IStateMachine& stateMachine, Movement& movement,
                                                 Waypath& waypath, engine::Transform& transform,
                                                 AttackZone& attackZone)
    : _stateMachine(stateMachine), _movement(movement), _waypath(waypath), _transform(transform),
      _attackZone(attackZone) {
}

void HelicopterMovementState::Tick(float) {
    if (!HelicopterFlight::AdvanceRoute(_waypath, _transform, _movement)) {
        _stateMachine.Enter<HelicopterIdleState>();
        return;
    }
    if (_attackZone.LiveTarget()) {
        // The attack state holds no movement to stop, so it has to happen before the handover.
        _movement.Stop();
        _stateMachine.Enter<HelicopterAttackState>();
        return;
    }
    HelicopterFlight::FlyToCurrentPoint(_waypath, _transform, _movement, _rotationSpeed);
}

} // namespace game
