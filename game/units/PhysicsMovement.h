#pragma once
// PhysicsMovement: drives a rigid body. Move sets its velocity to direction x speed / 60 (the
// speed value is authored in sixtieths of a unit per second) while movement is allowed; Rotation
// blends the body's rotation toward the direction's yaw by _rotationSpeed x frame time (it never
// pitches or rolls); MoveToPoint steers the body to a point that it follows if it moves, once per
// physics step, until within 1, then stops and calls back. A second MoveToPoint replaces the first.
// A point freed on the way ends the walk where the body stands, at rest, with no call back.
#include "engine/physics/RigidBody.h"
#include "game/units/Movement.h"

namespace game {

class PhysicsMovement : public Movement {
public:
    static void Reflect(engine::TypeBuilder<PhysicsMovement>& t);

    float Velocity() const override;
    float Speed() const override { return _speed; }
    // Throws ArgumentError (no message) for a negative speed.
    void ChangeSpeed(float speed) override;
    void MoveToPoint(engine::Transform& point, float speed, std::function<void()> moved) override;
    bool IsMovingToPoint() const override { return IsRoutineRunning(_movingToPoint); }
    void Move(engine::Vector3 direction) override;
    void Rotation(engine::Vector3 direction) override;
    // Zero velocity, the move-to-point forgotten, not moving.
    void Stop() override;

private:
    engine::Routine MovingToPoint(engine::Ref<engine::SceneObject> point, float speed,
                                  std::function<void()> moved);
    void StopMovingToPoint();

    engine::Ref<engine::RigidBody> _rigidbody;
    float _speed = 10;
    float _rotationSpeed = 10;
    engine::RoutineHandle _movingToPoint;
};

} // namespace game
