/*
 * Closes the gap between patrol and attack. Each tick looks the target up again and either flies
 * on toward its aim point, switches to attack once near enough, or returns to patrol when no live
 * target is left.
 */
#include "game/units/DroneMovementToTargetState.h"

#include "game/units/DroneAttackState.h"
#include "game/units/DronePatrolState.h"

namespace game {

DroneMovementToTargetState::DroneMovementToTargetState(IStateMachine& stateMachine, Movement& movement,
                                                       engine::Transform& transform,
                                                       engine::Ref<AttackZone> attackZone)
    : _stateMachine(stateMachine), _movement(movement), _transform(transform),
      _attackZone(std::move(attackZone)) {
}

void DroneMovementToTargetState::Tick(float) {
    ITarget* target = AttackZone::LiveTargetOf(_attackZone.Get());
    if (!target) {
        _stateMachine.Enter<DronePatrolState>();
        return;
    }
    const engine::Vector3 aim = target->AimTransform().Position();
    // The distance includes height, since it runs from the body to the aim point in three
    // dimensions. At 25.1 the drone flies on; at exactly 25 it attacks.
    if (engine::math::Distance(_transform.Position(), aim) > AttackDistance) {
        _movement.Move(aim);
        _movement.Rotation(aim);
    } else {
        _stateMachine.Enter<DroneAttackState>();
    }
}

} // namespace game
