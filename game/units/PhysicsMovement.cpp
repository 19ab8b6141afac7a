#include "game/units/PhysicsMovement.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Yielder.h"

namespace game {

namespace {
// The shorter-arc normalised blend of two rotations.
engine::Quaternion NormalisedBlend(const engine::Quaternion& from, engine::Quaternion to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    const engine::Quaternion q = from * (1 - t) + to * t;
    return glm::normalize(q);
}
} // namespace

void PhysicsMovement::Reflect(engine::TypeBuilder<PhysicsMovement>& t) {
    t.Field("_rigidbody", &PhysicsMovement::_rigidbody)
        .Field("_speed", &PhysicsMovement::_speed, engine::AtLeast(0))
        .Field("_rotationSpeed", &PhysicsMovement::_rotationSpeed, engine::AtLeast(0));
}

float PhysicsMovement::Velocity() const {
    return glm::length(_rigidbody->Velocity());
}

void PhysicsMovement::ChangeSpeed(float speed) {
    if (speed < 0) throw engine::ArgumentError("");
    _speed = speed;
}

void PhysicsMovement::Move(engine::Vector3 direction) {
    if (!CanMovement) return;
    _rigidbody->SetVelocity(direction * _speed / 60.0f);
    SetIsMoving(true);
}

void PhysicsMovement::Rotation(engine::Vector3 direction) {
    if (glm::length(direction) < engine::math::NormalizeEpsilon) return;
    engine::Quaternion yaw = engine::math::LookRotation(direction);
    yaw.x = 0;
    yaw.z = 0;
    yaw = glm::normalize(yaw);
    const float t = std::min(1.0f, _rotationSpeed * engine::Time::DeltaTime());
    _rigidbody->MoveRotation(NormalisedBlend(_rigidbody->Rotation(), yaw, t));
}

void PhysicsMovement::Stop() {
    _rigidbody->SetVelocity({0, 0, 0});
    StopMovingToPoint();
    SetIsMoving(false);
}

void PhysicsMovement::StopMovingToPoint() {
    if (_movingToPoint) StopRoutine(_movingToPoint);
    _movingToPoint = {};
}

void PhysicsMovement::MoveToPoint(engine::Transform& point, float speed, std::function<void()> moved) {
    StopMovingToPoint();
    // The first pass runs now; when it arrives at once its callback may already have begun
    // another walk, whose handle must not be overwritten by this finished one.
    engine::RoutineHandle walk =
        StartRoutine(MovingToPoint(&point.GetSceneObject(), speed, std::move(moved)));
    if (IsRoutineRunning(walk)) _movingToPoint = walk;
}

engine::Routine PhysicsMovement::MovingToPoint(engine::Ref<engine::SceneObject> point, float speed,
                                               std::function<void()> moved) {
    while (engine::SceneObject* target = point.Get()) {
        const engine::Vector3 offset = target->GetTransform().Position() - GetTransform().Position();
        if (glm::length(offset) < 1.0f) {
            Stop();
            if (moved) moved();
            co_return;
        }
        _rigidbody->SetVelocity(engine::math::Normalize(offset) * speed * engine::Time::DeltaTime());
        co_await Yielder::FixedUpdate();
    }
    // The point was freed on the way: the walk ends where the body stands, with no call back, and
    // the body must not keep the last step's velocity for ever.
    _rigidbody->SetVelocity({0, 0, 0});
}

} // namespace game
