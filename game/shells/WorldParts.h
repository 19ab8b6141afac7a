#pragma once
// Stand-ins for the parts of a level segment still to be built: the military base with its
// barrier, checkpoint and flagpole, and the red army with its squads. Each does the least the
// level flow needs and has test hooks that raise its events.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IUpdateLoop.h"

namespace game {

class ITarget;

class Barrier : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Barrier>&) {}
    void Open() { IsOpen = true; }
    bool IsOpen = false;
};

class Flagpole : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Flagpole>&) {}
    engine::Event<> Raised;
    void RaiseFlag() { Raised.Raise(); } // test hook
};

class Checkpoint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Checkpoint>&) {}
    engine::Event<> BarrierOpened;
    void OpenBarrier() { BarrierOpened.Raise(); } // test hook
};

class MilitaryBase : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MilitaryBase>& t);
    game::Flagpole& Flagpole() const { return *_flagpole.operator->(); }
    Barrier& EnterBarrier() const { return *_enterBarrier.operator->(); }
    game::Checkpoint& Checkpoint() const { return *_checkpoint.operator->(); }
    engine::Transform& TankTargetPoint() const { return _tankTargetPoint->GetTransform(); }
    engine::Transform& UpgradeCommanderTrigger() const { return _upgradeCommanderTrigger->GetTransform(); }
    // Raised by the base's commander upgrade station and skin shop zones.
    engine::Event<> CommanderEnteredZone;
    engine::Event<> CommanderExitZone;
    void PlayConfettiAnimation(std::function<void()> ended);
    int ConfettiCount = 0;

private:
    engine::Ref<game::Flagpole> _flagpole;
    engine::Ref<Barrier> _enterBarrier;
    engine::Ref<game::Checkpoint> _checkpoint;
    engine::Ref<engine::SceneObject> _tankTargetPoint;
    engine::Ref<engine::SceneObject> _upgradeCommanderTrigger;
};

class RedArmySquad : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RedArmySquad>&) {}
    std::vector<ITarget*> GetAllTargets() const { return {}; }
    void SquadClearTargets() { ++ClearCount; }
    bool IsAlive = true;
    int ClearCount = 0;
};

class IRedArmy {
public:
    virtual ~IRedArmy() = default;
    virtual std::vector<RedArmySquad*> Squads() const = 0;
    // The first squad still alive, or none.
    virtual RedArmySquad* GetAliveSquad() const = 0;
    virtual engine::Event<>& Defeated() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

class RedArmy : public engine::Component, public IRedArmy, public IUpdateLoop, public IFixedUpdateLoop {
public:
    static void Reflect(engine::TypeBuilder<RedArmy>& t) { t.Field("_squads", &RedArmy::_squads); }
    std::vector<RedArmySquad*> Squads() const override;
    RedArmySquad* GetAliveSquad() const override;
    engine::Event<>& Defeated() override { return _defeated; }
    void Hide() override { GetSceneObject().SetActive(false); }
    void Show() override { GetSceneObject().SetActive(true); }
    void RaiseDefeated() { _defeated.Raise(); } // test hook
    // Counted only: the squads come with the red army.
    void Tick(float) override { ++TickCount; }
    void FixedTick() override { ++FixedTickCount; }
    int TickCount = 0;
    int FixedTickCount = 0;

private:
    std::vector<engine::Ref<RedArmySquad>> _squads;
    engine::Event<> _defeated;
};

} // namespace game
