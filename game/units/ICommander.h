#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "game/world/ICamera.h"

namespace game {

class AttackZoneView;

// The commander as the level flow and other subsystems see him.
class ICommander : public virtual ICameraTarget {
public:
    virtual engine::Transform& GetTransform() const = 0;
    // Raised just before a revive without a reward.
    virtual engine::Event<>& OnNormalRevive() = 0;
    // Writes the carried token count into the commander record and saves it.
    virtual void Save() = 0;
    virtual void StopMovement() = 0;
    virtual game::AttackZoneView& AttackZoneView() = 0;
};

// The level-start drive-in of the tank and the commander.
class IBlueArmyStarter {
public:
    virtual ~IBlueArmyStarter() = default;
    virtual void StartMovement(std::function<void()> started) = 0;
};

} // namespace game
