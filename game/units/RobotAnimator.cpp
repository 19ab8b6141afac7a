/*
 * Plays a robot's walk at a rate matched to its speed, or its idle state. Both walk calls scale
 * their speed by their own divisor and meet in PlayWalk.
 */
#include "game/units/RobotAnimator.h"

#include "engine/core/Errors.h"
#include "game/units/Movement.h"

namespace game {

void RobotAnimator::Reflect(engine::TypeBuilder<RobotAnimator>& t) {
    t.Field("_animator", &RobotAnimator::_animator).Field("_movement", &RobotAnimator::_movement);
}

engine::Animator& RobotAnimator::Animator() const {
    engine::Animator* animator = _animator.Get();
    if (!animator)
        throw engine::NullReferenceError("RobotAnimator on '" + GetSceneObject().Path() +
                                         "' has no animator");
    return *animator;
}

void RobotAnimator::PlayWalk(float multiplier) {
    engine::Animator& animator = Animator();
    // The rate is set before the state is played, so the walk does not start with the previous
    // multiplier.
    animator.SetFloat(_speedMultiplyerKey, multiplier);
    animator.Play(_walkKey);
}

void RobotAnimator::SetWalkState() {
    Movement* movement = _movement.Get();
    if (!movement)
        throw engine::NullReferenceError("RobotAnimator on '" + GetSceneObject().Path() +
                                         "' has no movement");
    // A movement speed of 1210 gives 1210 / 605 = 2, double rate; the overload below reaches 2
    // with a handed-in speed of 21.
    PlayWalk(movement->Speed() / MovementSpeedDivisor);
}

void RobotAnimator::SetWalkState(float speed) {
    PlayWalk(speed / HandedSpeedDivisor);
}

void RobotAnimator::SetIdleState() {
    Animator().Play(_idleKey);
}

} // namespace game
