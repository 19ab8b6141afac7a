#pragma once
// TankSpeedSkin: a speed part of the player's tank (spoiler, caterpillar, exhaust pipe, turbine),
// mounted by the speed line at its part levels; nothing lists the speed parts once mounted.
#include "game/economy/UpgradableSkin.h"

namespace game {

class TankSpeedSkin : public UpgradableSkin {
public:
    static void Reflect(engine::TypeBuilder<TankSpeedSkin>& t) { t.Base<UpgradableSkin>(); }
};

} // namespace game
