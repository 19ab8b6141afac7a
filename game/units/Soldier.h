#pragma once
// Soldier: the abstract foot unit. A target with a Health, a Movement, an animation wrapper and a
// target marker; it walks and turns through its movement, and when its hit points run out it
// does its own part (OnDestroyed), plays its death, raises Dead and switches its object off, which
// also ends its subscription to the health. All four parts are on the unit's own tree and belong
// to the scene; a missing health, movement or animation throws NullReferenceError naming the
// object when it is first needed. Derived classes that override OnEnable/OnDisable call the base.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "game/units/Health.h"
#include "game/units/ITarget.h"
#include "game/units/Movement.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/TargetIndicator.h"

namespace game {

class Soldier : public engine::Behaviour, public ITarget {
public:
    // Content fields: "_health", "_movement", "_animation", "_targetIndicator".
    static void Reflect(engine::TypeBuilder<Soldier>& t);
    // For derived units: their Reflect starts with the soldier's fields.
    template <class T> static void ReflectSoldier(engine::TypeBuilder<T>& t) { t.template Base<Soldier>(); }

    virtual game::SoldierAnimation& Animation();
    virtual game::Movement& Movement();
    // The soldier's own transform.
    engine::Transform& AimTransform() const override;
    // The movement flag on, then one step of travel and of turning along `direction`.
    virtual void Move(engine::Vector3 direction);
    // The movement flag off, then the movement stops.
    virtual void StopMovement();
    // The death: OnDestroyed, the death animation, Dead, the object switched off.
    virtual void OnHealthPointsEnded();
    // What the unit does at its death before anything else.
    virtual void OnDestroyed() = 0;
    void Damage(float value) override;
    game::Health& Health() const;
    // Hit points above 0.
    bool IsAlive() const override;
    bool IsLowPriority() const override { return true; }
    // The marker, or null when the unit has none.
    ITargetIndicator* TargetIndicator() const override;

    engine::Event<> Dead;

protected:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<game::Health> _health;
    engine::Ref<game::Movement> _movement;
    engine::Ref<game::SoldierAnimation> _animation;
    engine::Ref<game::TargetIndicator> _targetIndicator;
};

} // namespace game
