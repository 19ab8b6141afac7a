#pragma once
#include <functional>

#include "engine/scene/Transform.h"

namespace game {

// Anything the camera can follow: the tank, the commander, the helicopter, a CameraTarget. The
// camera follows it only while it is alive.
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual bool IsAlive() const = 0;
    virtual engine::Transform& CameraTargetTransform() = 0;
};

// The follow camera. Following is off until the start flight ends; trips to a view point switch it
// off until the return trip (or FollowCommander) switches it on again. Exchanging the target never
// changes whether it follows.
class ICamera {
public:
    virtual ~ICamera() = default;
    virtual engine::Transform& GetTransform() const = 0;
    // Flies to the start pose, then follows the target and calls `moved` (which may be empty).
    // With no target set it throws NullReferenceError "Set Camera Target before use it".
    virtual void MoveToStartPoint(std::function<void()> moved) = 0;
    // Remembers the camera's pose and flies to `target`'s pose in `duration` seconds; following
    // stays off. Tweens still running on the camera complete first, with their callbacks.
    virtual void MoveToPosition(engine::Transform& target, float duration, std::function<void()> moved) = 0;
    // Flies back to the pose the last MoveToPosition remembered, then follows again. Before any
    // trip it throws InvalidOperationError "TempPosition is not set".
    virtual void MoveToTempPosition(float duration, std::function<void()> moved) = 0;
    // Makes `target` the followed object without starting or stopping to follow.
    virtual void SetTarget(ICameraTarget* target) = 0;
    // Keeps turning toward `target` every frame until stopped; a running look-at is replaced.
    virtual void StartLookAtTarget(engine::Transform& target) = 0;
    virtual void StopLookAtTarget() = 0;
    // Follows `target` at once and turns back to the follow angle, ending any trip first.
    virtual void FollowCommander(ICameraTarget* target) = 0;
};

} // namespace game
