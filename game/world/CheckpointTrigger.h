#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/units/ICommander.h"
#include "game/world/Trigger.h"

namespace game {

// The zone of the Checkpoint: it reacts to the commander and nothing else.
class CheckpointTrigger : public Trigger<ICommander> {
public:
    static void Reflect(engine::TypeBuilder<CheckpointTrigger>& t) { t.Base<Trigger<ICommander>>(); }
};

} // namespace game
