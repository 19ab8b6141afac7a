#pragma once
// Stand-ins for the red army's units until they are built: the transport and tank drivers and
// the tower, each a target with an alive flag that reports the ticks its squad passes down
// (Ticked, FixedTicked), forwards target clearing to its attack zone (when it has one) and has a
// test hook that kills it the way the real unit reports its death; and the part every unit
// carries: the target marker.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"
#include "game/economy/TokensHolder.h"
#include "game/units/AttackZone.h"
#include "game/units/ITarget.h"
#include "game/units/ITargetIndicator.h"

namespace game {

// A unit's marker shown while something aims at it; the stand-in only counts the calls.
class TargetIndicator : public engine::Component, public ITargetIndicator {
public:
    static void Reflect(engine::TypeBuilder<TargetIndicator>&) {}
    void Show() override { ++ShowCount; }
    void Hide() override { ++HideCount; }

    int ShowCount = 0, HideCount = 0; // test hooks
};

class ArmyUnitShell : public engine::Component, public ITarget, public IUpdateLoop, public IFixedUpdateLoop {
public:
    bool IsAlive() const override { return Alive; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    ITargetIndicator* TargetIndicator() const override { return nullptr; }
    void Damage(float) override {}
    void Tick(float) override { Ticked.Raise(); }
    void FixedTick() override { FixedTicked.Raise(); }

    game::AttackZone* AttackZone() const { return _attackZone.Get(); }
    game::TokensHolder* TokensHolder() const { return _tokensHolder.Get(); }

    bool Alive = true;
    engine::Event<> Ticked, FixedTicked;

protected:
    template <class T> static void ReflectParts(engine::TypeBuilder<T>& t) {
        t.Field("_attackZone", &T::_attackZone);
        t.Field("_tokensHolder", &T::_tokensHolder);
    }
    engine::Ref<game::AttackZone> _attackZone;
    engine::Ref<game::TokensHolder> _tokensHolder;
};

// A unit that reports its death with `Dead`.
class DeadReportingUnitShell : public ArmyUnitShell {
public:
    engine::Event<> Dead;
    void Kill() { // test hook
        Alive = false;
        Dead.Raise();
    }
};

class AITransportDriver : public DeadReportingUnitShell {
public:
    static void Reflect(engine::TypeBuilder<AITransportDriver>& t) { ReflectParts(t); }
};

// The body of an enemy robot tank, which its driver steers.
class RedArmyTank : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RedArmyTank>&) {}
};

class AITankDriver : public DeadReportingUnitShell {
public:
    static void Reflect(engine::TypeBuilder<AITankDriver>& t) { ReflectParts(t); }
};

class Tower : public ArmyUnitShell {
public:
    static void Reflect(engine::TypeBuilder<Tower>& t) { ReflectParts(t); }
    engine::Event<> Destroyed;
    void Kill() { // test hook
        Alive = false;
        Destroyed.Raise();
    }
};

} // namespace game
