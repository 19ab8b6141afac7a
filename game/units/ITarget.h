#pragma once
#include "engine/scene/Transform.h"

namespace game {

class ITargetIndicator;

// Anything that takes damage; each unit forwards to its Health.
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual void Damage(float value) = 0;
};

// Anything that can be aimed at. Implementers are scene components, so every list of targets can
// hold them as Refs and read a destroyed unit as gone.
class ITarget : public IDamageReceiver {
public:
    // Whether the unit may be chosen.
    virtual bool IsAlive() const = 0;
    // Chosen only when no other live target is in range (foot soldiers).
    virtual bool IsLowPriority() const { return false; }
    // The point weapons aim at and from which distances are measured.
    virtual engine::Transform& AimTransform() const = 0;
    // The unit's marker; may be null for units without one.
    virtual ITargetIndicator* TargetIndicator() const = 0;
};

} // namespace game
