#pragma once
// WeaponSkin: the visible model of a weapon (a tank weapon's or the commander's). Its placement
// says where the tank's visual model mounts the weapon that holds it, and it is the model that
// grows in; for a weapon the model already contains, it is the key of the in-model table.
#include "game/economy/UpgradableSkin.h"

namespace game {

class WeaponSkin : public UpgradableSkin {
public:
    static void Reflect(engine::TypeBuilder<WeaponSkin>& t) { t.Base<UpgradableSkin>(); }
};

} // namespace game
