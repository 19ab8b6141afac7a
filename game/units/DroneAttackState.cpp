/*
 * Turns the drone toward the tank's live target and fires at it, or hands over to patrol when
 * there is none. The target is looked up again at every tick, so no pointer to it is kept between
 * ticks.
 */
#include "game/units/DroneAttackState.h"

#include "game/core/TransformExtensions.h"
#include "game/units/DronePatrolState.h"

namespace game {

DroneAttackState::DroneAttackState(IStateMachine& stateMachine, engine::Ref<AttackZone> attackZone,
                                   Weapon& weapon, engine::Transform& transform)
    : _stateMachine(stateMachine), _attackZone(std::move(attackZone)), _weapon(weapon),
      _transform(transform) {
}

void DroneAttackState::Tick(float) {
    ITarget* target = AttackZone::LiveTargetOf(_attackZone.Get());
    if (!target) {
        _stateMachine.Enter<DronePatrolState>();
        // Needed because the code below dereferences the target.
        return;
    }
    const engine::Vector3 aim = target->AimTransform().Position();
    TransformExtensions::LookAtXZ(_transform, aim, RotationSpeed);
    // Firing does not wait for the turn to finish: the shot goes to the aim point as soon as the
    // weapon is ready.
    if (_weapon.CanFire()) _weapon.Fire(aim);
}

} // namespace game
