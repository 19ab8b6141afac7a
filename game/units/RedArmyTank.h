#pragma once
// RedArmyTank: the body of an enemy robot tank, a boss among them. It owns the tank's movement,
// hit points and turret attack (the player's TankAttack, aimed at the blue army); its driver
// (AITankDriver) steers it and hands the attack its target. When its hit points run out it raises
// Destroyed (the driver reports Dead, the destruction effect and the boss loot react), then
// destroys its own object, the driver's with it. An enemy tank carries no tokens.
//
// Its parts are components of its own tree; all but the robot animator are required, and a
// missing one is a NullReferenceError naming the field. The walk animation is optional: without
// it the tank moves and stops all the same.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/units/IBoss.h"
#include "game/units/IDestroyable.h"

namespace game {

class Health;
class Movement;
class RobotAnimator;
class TankAttack;
class TargetIndicator;

class RedArmyTank : public engine::Component, public IDestroyable, public IBoss {
public:
    // Content fields: "_movement", "_health", "_attack", "_targetIndicator", "_robotAnimator".
    static void Reflect(engine::TypeBuilder<RedArmyTank>& t);

    TankAttack& Attack() const;
    game::Movement& Movement() const;
    game::Health& Health() const;
    // The marker, or null when the tank has none.
    game::TargetIndicator* TargetIndicator() const { return _targetIndicator.Get(); }
    engine::Event<>& Destroyed() override { return _destroyed; }

    // One step of travel and of turning along `direction`, then the walk (when animated).
    virtual void Move(engine::Vector3 direction);
    // The movement stops, then the idle pose (when animated).
    virtual void StopMovement();
    // Destroyed, then the object goes.
    virtual void OnHealthPointsEnded();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<game::Movement> _movement;
    engine::Ref<game::Health> _health;
    engine::Ref<TankAttack> _attack;
    engine::Ref<game::TargetIndicator> _targetIndicator;
    engine::Ref<RobotAnimator> _robotAnimator;
    engine::Event<> _destroyed;
};

} // namespace game
