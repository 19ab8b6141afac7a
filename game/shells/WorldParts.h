#pragma once
// Stand-ins for the parts of a level segment still to be built: the military base with its
// barrier, checkpoint and flagpole. Each does the least the
// level flow needs and has test hooks that raise its events.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace game {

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

} // namespace game
