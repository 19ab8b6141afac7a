#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/economy/MilitaryBaseZone.h"

namespace game {

// The zone of the commander's upgrade station in every military base: the base relays its
// Entered and Exit, the station opens at its Entered. Disable and Enable (the zone's) switch its
// collider; nothing in the game calls them.
class UpgradeCommanderTrigger : public MilitaryBaseZone {
public:
    static void Reflect(engine::TypeBuilder<UpgradeCommanderTrigger>& t) { t.Base<MilitaryBaseZone>(); }
};

} // namespace game
