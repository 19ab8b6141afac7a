#pragma once
// TankArmorSkin: an armor plate of the player's tank, mounted by the armor line at its part levels
// (and by the golden outfit); the tank's visual model lists the plates it carries.
#include "game/economy/UpgradableSkin.h"

namespace game {

class TankArmorSkin : public UpgradableSkin {
public:
    static void Reflect(engine::TypeBuilder<TankArmorSkin>& t) { t.Base<UpgradableSkin>(); }
};

} // namespace game
