/*
 * Moves and turns one transform, chosen by Moved, in two ways: Move and Rotation advance it a step
 * per call, while MoveToPoint hands the whole trip to a tween. The moving flag belongs to the
 * stepwise way, since MoveToPoint does not set it here.
 */
#include "game/units/TransformMovement.h"

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/TransformExtensions.h"

namespace game {

void TransformMovement::Reflect(engine::TypeBuilder<TransformMovement>& t) {
    t.Field("_transform", &TransformMovement::_transform)
        .Field("_speed", &TransformMovement::_speed, engine::AtLeast(0))
        .Field("_rotationSpeed", &TransformMovement::_rotationSpeed, engine::AtLeast(0));
}

engine::Transform& TransformMovement::Moved() const {
    engine::SceneObject* object = _transform.Get();
    return object ? object->GetTransform() : GetTransform();
}

void TransformMovement::ChangeSpeed(float speed) {
    if (speed < 0) throw engine::ArgumentError("");
    _speed = speed;
}

void TransformMovement::Move(engine::Vector3 point) {
    engine::Transform& moved = Moved();
    // The step is scaled by frame time: at speed 10 and a frame of 0.02 s it is at most 0.2 units,
    // so a point 0.1 away is reached exactly.
    moved.SetPosition(engine::math::MoveTowards(moved.Position(), point, _speed * engine::Time::DeltaTime()));
    SetIsMoving(true);
}

void TransformMovement::Rotation(engine::Vector3 point) {
    TransformExtensions::LookAtXZ(Moved(), point, _rotationSpeed);
}

void TransformMovement::MoveToPoint(engine::Transform& point, float speed, std::function<void()> moved) {
    // Being speed-based, the tween reads its third argument as units per second and not as a
    // duration: 20 units at speed 5 take 4 seconds.
    _movingToPoint = engine::tween::Move(Moved(), point.Position(), speed)
                         .SetEase(engine::Ease::Linear)
                         .SetSpeedBased()
                         .OnComplete([moved = std::move(moved)] {
                             // The callback is optional, and calling an empty std::function would
                             // throw.
                             if (moved) moved();
                         });
}

} // namespace game
