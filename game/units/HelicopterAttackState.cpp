/*
 * Asks the zone for a live target anew each tick, so the aim follows whatever the zone answers in
 * that frame. Without one, control passes to the movement state.
 */
#include "game/units/HelicopterAttackState.h"

#include "game/core/TransformExtensions.h"
#include "game/units/AttackZone.h"
#include "game/units/HelicopterMovementState.h"
#include "game/units/Weapon.h"

namespace game {

HelicopterAttackState::HelicopterAttackState(IStateMachine& stateMachine, AttackZone& attackZone,
                                             Weapon& weapon, engine::Transform& transform)
    : _stateMachine(stateMachine), _attackZone(attackZone), _weapon(weapon), _transform(transform) {
}

void HelicopterAttackState::Tick(float) {
    ITarget* target = _attackZone.LiveTarget();
    if (!target) {
        _stateMachine.Enter<HelicopterMovementState>();
        return;
    }
    const engine::Vector3 aim = target->AimTransform().Position();
    TransformExtensions::LookAtXZ(_transform, aim, _rotationSpeed);
    // Firing does not wait for the turn: a target 90 degrees off takes 23 frames to face at 4
    // degrees each, yet a ready weapon fires in the first.
    if (_weapon.CanFire()) _weapon.Fire(aim);
}

} // namespace game
