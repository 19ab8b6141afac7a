#pragma once
// Tower: the red army's stationary gun post, the squad's unit and the registry's target. It owns
// its hit points; its squad steps its TowerAttack at every physics step (its per-frame tick has
// nothing to do). When its hit points run out it raises Destroyed (the squad counts the loss),
// throws its tokens and destroys its own object, in that order and in the same step.
//
// Its parts are components of its own tree: health, token holder and attack are required
// (NullReferenceError naming the field); marker and caretaker are optional.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/IDestroyable.h"
#include "game/units/ITarget.h"

namespace game {

class AttackZone;
class CaretakerInCamera;
class Health;
class TargetIndicator;
class TokensHolder;
class TowerAttack;

class Tower : public engine::Component,
              public IDestroyable,
              public IFixedUpdateLoop,
              public IUpdateLoop,
              public ITarget {
public:
    // Content fields: "_health", "_tokensHolder", "_attack", "_targetIndicator",
    // "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<Tower>& t);

    // The attack's zone, or null when there is none.
    game::AttackZone* AttackZone() const;
    game::TokensHolder* TokensHolder() const { return _tokensHolder.Get(); }
    TowerAttack& Attack() const;
    game::Health& Health() const;

    bool IsAlive() const override;
    engine::Transform& AimTransform() const override { return GetTransform(); }
    ITargetIndicator* TargetIndicator() const override;
    void Damage(float value) override;
    engine::Event<>& Destroyed() override { return _destroyed; }

    void Tick(float) override {}
    void FixedTick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthPointsEnded();

    engine::Ref<game::Health> _health;
    engine::Ref<game::TokensHolder> _tokensHolder;
    engine::Ref<TowerAttack> _attack;
    engine::Ref<game::TargetIndicator> _targetIndicator;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
    engine::Event<> _destroyed;
};

} // namespace game
