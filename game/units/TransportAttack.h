#pragma once
// TransportAttack: the gun turret of an enemy transport. Its driver hands it the target at every
// physics step (or makes it forget); holding one, it turns the turret about the vertical axis
// toward the target's aim point by at most _rotationSpeed degrees per step and fires its weapon
// at that point whenever the weapon can fire, whatever the turret's heading (the turn is the
// visible aim). It does not test whether the target lives: its driver's zone only holds live ones
// between two searches. Weapon, turret and target are scene components held by Ref; the weapon
// and the turret are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/ITarget.h"

namespace game {

class Weapon;

class TransportAttack : public engine::Component, public IFixedUpdateLoop {
public:
    // Content fields: "_weapon", "_rotatable", "_rotationSpeed" (degrees per physics step).
    static void Reflect(engine::TypeBuilder<TransportAttack>& t);

    void FixedTick() override;
    void SetTarget(ITarget* target) { _target = target; }
    void ForgetTarget() { _target.Reset(); }
    ITarget* Target() const { return _target.Get(); }
    game::Weapon& Weapon() const;

private:
    engine::Ref<game::Weapon> _weapon;
    engine::Ref<engine::SceneObject> _rotatable;
    float _rotationSpeed = 25;
    engine::Ref<ITarget> _target;
};

} // namespace game
