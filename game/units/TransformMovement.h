#pragma once
// TransformMovement: moves a transform directly (the drone). Move steps toward a world point by
// at most _speed x frame time, landing exactly on it when nearer; Rotation turns about the
// vertical axis toward the point by at most _rotationSpeed degrees per call; MoveToPoint tweens
// to where the point stands at the call, linearly at `speed` units per second, and calls back
// when the tween completes. An earlier move-to-point tween is not stopped: while both run the
// later-created one wins, and IsMovingToPoint tells about the later one. Velocity is always 0.
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/units/Movement.h"

namespace game {

class TransformMovement : public Movement {
public:
    static void Reflect(engine::TypeBuilder<TransformMovement>& t);

    float Velocity() const override { return 0; }
    float Speed() const override { return _speed; }
    // Throws ArgumentError (no message) for a negative speed.
    void ChangeSpeed(float speed) override;
    void MoveToPoint(engine::Transform& point, float speed, std::function<void()> moved) override;
    bool IsMovingToPoint() const override { return _movingToPoint.IsActive(); }
    void Move(engine::Vector3 point) override;
    void Rotation(engine::Vector3 point) override;
    void Stop() override { SetIsMoving(false); }

private:
    engine::Transform& Moved() const;

    // The object whose transform is moved; its own when unset.
    engine::Ref<engine::SceneObject> _transform;
    float _speed = 10;
    float _rotationSpeed = 10;
    engine::Tween _movingToPoint;
};

} // namespace game
