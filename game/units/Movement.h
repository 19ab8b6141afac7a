#pragma once
// Movement: the abstract locomotion of a unit. Controllers never touch positions or bodies; they
// call Move, Rotation, Stop and MoveToPoint, and the template decides which variant answers:
// PhysicsMovement (Move takes a direction and sets a body's velocity), TransformMovement (Move
// takes a world point and steps the transform) or NavMeshMovement (Move takes a destination).
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/Transform.h"

namespace game {

class Movement : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Movement>&) {}

    // Current speed of travel.
    virtual float Velocity() const = 0;
    // The configured speed value.
    virtual float Speed() const = 0;
    virtual void ChangeSpeed(float speed) = 0;
    // Travels to `point`, then calls `moved` (when given).
    virtual void MoveToPoint(engine::Transform& point, float speed, std::function<void()> moved) = 0;
    // Whether a MoveToPoint is still on its way (it has neither arrived nor been stopped).
    virtual bool IsMovingToPoint() const = 0;
    // One step of steering.
    virtual void Move(engine::Vector3 direction) = 0;
    // One step of turning.
    virtual void Rotation(engine::Vector3 direction) = 0;
    virtual void Stop() = 0;

    bool IsMoving() const { return _isMoving; }
    void SetIsMoving(bool moving) { _isMoving = moving; }
    void Freeze() { CanMovement = false; }
    void Unfreeze() { CanMovement = true; }

    // False while the unit is frozen.
    bool CanMovement = true;

private:
    bool _isMoving = false;
};

} // namespace game
