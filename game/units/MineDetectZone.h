#pragma once
// MineDetectZone: the trigger zone of a mine. A collider that comes in first has its object looked
// up for an IMineridden (the player's tank), reported with Detected, then for an IDefuser (the
// commander), reported with DefuserEnter; a defuser that leaves is reported with DefuserExit.
// Every entry reports again. The defuser side is the game's trigger-zone rule (Trigger): a
// defuser whose collider is switched off or whose object goes inactive in the zone (the
// commander's death) counts as gone at the next physics step and is reported with DefuserExit, and
// switching his collider on again in the zone (his revive) reports an entry.
//
// Reports reach the zone whether or not its component is enabled; its mine ignores what comes
// after its end.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "game/units/IDefuser.h"
#include "game/units/IMineridden.h"
#include "game/world/Trigger.h"

namespace game {

class MineDetectZone : public Trigger<IDefuser> {
public:
    // Content field: the zone's "_collider".
    static void Reflect(engine::TypeBuilder<MineDetectZone>& t) { t.Base<Trigger<IDefuser>>(); }

    engine::Event<IMineridden*> Detected;
    engine::Event<IDefuser*>& DefuserEnter() { return Entered(); }
    engine::Event<IDefuser*>& DefuserExit() { return Exit(); }

protected:
    void OnTriggerBegin(engine::Collider& other) override {
        if (auto* mineridden = other.GetSceneObject().GetComponent<IMineridden>()) Detected.Raise(mineridden);
        Trigger<IDefuser>::OnTriggerBegin(other);
    }
};

} // namespace game
