#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/units/ICommander.h"
#include "game/world/Trigger.h"

namespace game {

// The zone of the Flagpole: it reacts to the commander and nothing else.
class FlagpoleTrigger : public Trigger<ICommander> {
public:
    static void Reflect(engine::TypeBuilder<FlagpoleTrigger>& t) { t.Base<Trigger<ICommander>>(); }
};

} // namespace game
