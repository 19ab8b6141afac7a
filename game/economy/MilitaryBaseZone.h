#pragma once
// MilitaryBaseZone: the zone of a base building as an IMilitaryBaseConstruction: the commander's
// comings and goings under the trigger zone's rules (a commander who dies inside leaves it, his
// revive enters him anew), told without the commander. The building's Entered() and Exit() hide
// the zone's own; Trigger<ICommander>'s, reached through that type, still carry him.
#include "engine/content/TypeBuilder.h"
#include "game/economy/IMilitaryBaseConstruction.h"
#include "game/units/ICommander.h"
#include "game/world/Trigger.h"

namespace game {

class MilitaryBaseZone : public Trigger<ICommander>, public IMilitaryBaseConstruction {
public:
    // Content field: the zone's "_collider" (required).
    static void Reflect(engine::TypeBuilder<MilitaryBaseZone>& t) { t.Base<Trigger<ICommander>>(); }

    engine::Event<>& Entered() override { return _entered; }
    engine::Event<>& Exit() override { return _exit; }

protected:
    MilitaryBaseZone() = default;
    void OnEnable() override;
    void OnDisable() override;
    // The commander walked in; raises Entered by default.
    virtual void OnCommanderEntered(ICommander*) { _entered.Raise(); }

private:
    void OnCommanderExit(ICommander*) { _exit.Raise(); }

    engine::Event<> _entered;
    engine::Event<> _exit;
};

} // namespace game
