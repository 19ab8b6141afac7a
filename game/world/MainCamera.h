#pragma once
// MainCamera: the scene's one follow camera, on the object that moves (its child carries the
// rendering Camera and the shaker, so a shake never fights these tweens). It keeps a fixed offset
// from its target at each physics step while following is on, flies to the start pose when a level
// starts, makes tweened trips to view points and back, and can keep turning toward a transform.
//
// Rules:
// - The follow offset is always the start point: the start pose is where following puts the
//   camera for a target standing at the world origin. Following covers `_followSmooth` (clamped to
//   0..1) of the remaining distance per physics step and never turns the camera; a dead target, or
//   none, leaves it where it is. Following stands still at time scale 0.
// - Tweens use the default ease; rotations take the shortest way. A trip, a return and
//   FollowCommander first complete the tweens running on the camera, with their callbacks.
// - The look-at turns by a share of frame delta × 3 of the remaining angle each frame (so it too
//   stands still at time scale 0) and may run while following moves the camera.
// The target is held by Ref: a destroyed one reads as none.
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/world/ICamera.h"

namespace game {

class MainCamera : public engine::Behaviour, public ICamera, public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<ICamera, engine::di::IFixedTickable>;
    static constexpr float LookAtSpeed = 3;

    // Content fields: "_startPointPosition" (world position), "_startPointRotation" (Euler
    // degrees), "_moveToStartPointDuration" (seconds; the rotation takes half), "_followSmooth".
    static void Reflect(engine::TypeBuilder<MainCamera>& t);

    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    void MoveToStartPoint(std::function<void()> moved) override;
    void MoveToPosition(engine::Transform& target, float duration, std::function<void()> moved) override;
    void MoveToTempPosition(float duration, std::function<void()> moved) override;
    void SetTarget(ICameraTarget* target) override;
    void StartLookAtTarget(engine::Transform& target) override;
    void StopLookAtTarget() override;
    void FollowCommander(ICameraTarget* target) override;
    // One follow step while following is on.
    void FixedTick() override;

private:
    void Follow();
    void CompleteTweens();
    engine::Routine LookingAtTarget(engine::Ref<engine::SceneObject> target);

    engine::Vector3 _startPointPosition{0, 0, 0};
    engine::Vector3 _startPointRotation{0, 0, 0};
    float _moveToStartPointDuration = 1;
    float _followSmooth = 0.1f;
    bool _canFollowing = false;
    engine::Vector3 _offset{0, 0, 0};
    engine::Ref<ICameraTarget> _target;
    engine::RoutineHandle _lookingAtTarget;
    engine::Vector3 _tempPosition{0, 0, 0};
    engine::Vector3 _tempRotation{0, 0, 0};
};

} // namespace game
