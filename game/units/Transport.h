#pragma once
// Transport: the abstract enemy vehicle (Bike, BTR, Hammer), steered by an AITransportDriver and
// armed with a TransportAttack turret. It owns the vehicle's movement and hit points. When they
// run out it raises Destroyed (its driver then reports IsAlive false and raises Dead), then does
// its kind's part (OnDestroyed): every kind throws its tokens and destroys its own object, the
// driver's with it, all in the same step.
//
// Each kind adds its token holder (the same holder the driver's squad counts) and the animation
// wrappers of its riders. The parts are components of the vehicle's own tree; all are required,
// and a missing one is a NullReferenceError naming the field.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/economy/TokensHolder.h"
#include "game/units/IDestroyable.h"

namespace game {

class Health;
class Movement;
class TargetIndicator;
class TransportAttack;

class Transport : public engine::Component, public IDestroyable {
public:
    // Content fields: "_movement", "_health", "_attack", "_targetIndicator".
    static void Reflect(engine::TypeBuilder<Transport>& t);

    TransportAttack& Attack() const;
    game::Movement& Movement() const;
    game::Health& Health() const;
    // The marker, or null when the vehicle has none.
    game::TargetIndicator* TargetIndicator() const { return _targetIndicator.Get(); }
    engine::Event<>& Destroyed() override { return _destroyed; }
    // The holder the vehicle drops its tokens from, or null when the template has none.
    game::TokensHolder* VehicleTokensHolder() const { return _tokensHolder.Get(); }
    // The holder's drop count, copied when the vehicle wakes.
    int TokensCount() const { return _tokensCount; }

    // One step of travel and of turning along `direction`.
    virtual void Move(engine::Vector3 direction);
    virtual void StopMovement();
    // Destroyed, then OnDestroyed.
    virtual void OnHealthPointsEnded();
    // The kind's part of the death.
    virtual void OnDestroyed() = 0;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    // For the kinds: their token holder, as the field "_tokensHolder".
    template <class T> static void ReflectTokensHolder(engine::TypeBuilder<T>& t) {
        t.template Base<Transport>();
        t.Field("_tokensHolder", &T::_tokensHolder);
    }
    game::TokensHolder& TokensHolder() const;
    // What every kind does at its death: the tokens thrown, the object destroyed.
    void DropTokensAndDestroy();

    engine::Ref<game::TokensHolder> _tokensHolder;

private:
    engine::Ref<game::Movement> _movement;
    engine::Ref<game::Health> _health;
    engine::Ref<TransportAttack> _attack;
    engine::Ref<game::TargetIndicator> _targetIndicator;
    engine::Event<> _destroyed;
    int _tokensCount = 0;
};

} // namespace game
