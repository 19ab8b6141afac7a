#pragma once
// RobotAnimator: the walk and idle animation of the robot tanks of both armies. Its controller
// defines the states "Idle" and "Walk" and the float "SpeedMultiplyer" (Walk's speed parameter);
// the names become the animator's keys once, when the component is made. A walk driven through
// the movement's speed value plays at Speed / 605; a walk at a speed handed in by the caller (the
// scripted moves) plays at speed / 10.5. The animator and the movement belong to the tank.
#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class Movement;

class RobotAnimator : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RobotAnimator>& t);

    // The movement speed value that plays the walk at its authored rate.
    static constexpr float MovementSpeedDivisor = 605.0f;
    // The handed-in speed that plays the walk at its authored rate.
    static constexpr float HandedSpeedDivisor = 10.5f;

    // "SpeedMultiplyer" := Movement.Speed / 605, then "Walk".
    void SetWalkState();
    // "SpeedMultiplyer" := speed / 10.5, then "Walk".
    void SetWalkState(float speed);
    void SetIdleState();

private:
    engine::Animator& Animator() const;
    void PlayWalk(float multiplier);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Movement> _movement;
    int _idleKey = engine::Animator::StringToHash("Idle");
    int _walkKey = engine::Animator::StringToHash("Walk");
    int _speedMultiplyerKey = engine::Animator::StringToHash("SpeedMultiplyer");
};

} // namespace game
