#pragma once
#include "engine/content/TypeBuilder.h"
#include "game/economy/MilitaryBaseZone.h"

namespace game {

// Stand-in for the skin shop until it is built: the shop's zone in each base. It raises Entered
// and Exit for the commander, so the base relays them, and opens nothing.
class SkinShop : public MilitaryBaseZone {
public:
    static void Reflect(engine::TypeBuilder<SkinShop>& t) { t.Base<MilitaryBaseZone>(); }
};

} // namespace game
