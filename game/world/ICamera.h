#pragma once
#include <functional>

#include "engine/scene/Transform.h"

namespace game {

// Anything the camera can follow.
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual engine::Transform& CameraTargetTransform() = 0;
};

// The follow camera as the level flow drives it.
class ICamera {
public:
    virtual ~ICamera() = default;
    virtual engine::Transform& GetTransform() const = 0;
    // Makes `target` the followed object without starting to follow.
    virtual void SetTarget(ICameraTarget* target) = 0;
    // Flies to the start pose, calls `moved` at the end, then follows the target.
    virtual void MoveToStartPoint(std::function<void()> moved) = 0;
    virtual void StartLookAtTarget(engine::Transform& target) = 0;
    virtual void StopLookAtTarget() = 0;
};

} // namespace game
