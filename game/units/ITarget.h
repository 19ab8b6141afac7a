#pragma once
#include "engine/core/Math.h"

namespace game {

// Anything that takes damage.
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    virtual void Damage(float value) = 0;
};

// Anything that can be aimed at.
class ITarget : public IDamageReceiver {
public:
    virtual bool IsAlive() const = 0;
    // Foot soldiers: picked only when nothing else is in range.
    virtual bool IsLowPriority() const = 0;
    virtual engine::Vector3 AimPoint() const = 0;
};

} // namespace game
