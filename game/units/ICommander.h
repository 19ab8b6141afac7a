#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "game/units/IDefuser.h"
#include "game/world/ICamera.h"

namespace game {

class AttackZoneView;
class CommanderUpgrader;
class ITokensStack;
class Movement;
class SoldierAnimation;
class Token;

// The commander as the level flow and the other subsystems see him.
class ICommander : public virtual ICameraTarget, public IDefuser {
public:
    virtual engine::Transform& GetTransform() const = 0;
    virtual game::AttackZoneView& AttackZoneView() = 0;
    virtual game::Movement& Movement() = 0;
    virtual ITokensStack& TokensStack() = 0;
    virtual CommanderUpgrader& Upgrader() = 0;
    virtual SoldierAnimation& Animation() = 0;
    // Raised 3 s after his hit points ran out.
    virtual engine::Event<>& Killed() = 0;
    // Raised just before a revive without a reward.
    virtual engine::Event<>& OnNormalRevive() = 0;
    // Raised just before a revive after a watched reward.
    virtual engine::Event<>& OnBetterRevive() = 0;
    virtual bool IsDead() const = 0;
    // Puts a taken token on the carried stack.
    virtual void AddResource(Token* resource) = 0;
    virtual void Move(engine::Vector3 direction) = 0;
    virtual void StopMovement() = 0;
    // Writes the carried token count into the commander record and saves it.
    virtual void Save() = 0;
    virtual void NormalRevive() = 0;
    virtual void BetterRevive() = 0;
};

// The level-start drive-in of the tank and the commander.
class IBlueArmyStarter {
public:
    virtual ~IBlueArmyStarter() = default;
    virtual void StartMovement(std::function<void()> started) = 0;
};

} // namespace game
