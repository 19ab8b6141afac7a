#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/economy/MilitaryBaseZone.h"

namespace game {

// SkinsShppTrigger: a plain zone for the skin shop's building: Entered and Exit for the commander,
// Enable and Disable (the zone's) switching its collider. The bases use SkinShop; nothing listens
// to this one.
class SkinsShppTrigger : public MilitaryBaseZone {
public:
    static void Reflect(engine::TypeBuilder<SkinsShppTrigger>& t) { t.Base<MilitaryBaseZone>(); }
};

} // namespace game
