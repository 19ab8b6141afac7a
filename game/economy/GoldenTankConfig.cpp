#include "game/economy/GoldenTankConfig.h"

#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/TankWeapon.h"

namespace game {

void GoldenTankConfig::Reflect(engine::TypeBuilder<GoldenTankConfig>& t) {
    t.Field("_armors", &GoldenTankConfig::_armors)
        .Field("_weapons", &GoldenTankConfig::_weapons)
        .Field("_spoiler", &GoldenTankConfig::_spoiler)
        .Field("_caterpillar", &GoldenTankConfig::_caterpillar)
        .Field("_turbine", &GoldenTankConfig::_turbine)
        .Field("_drone", &GoldenTankConfig::_drone)
        .Field("_dronesCount", &GoldenTankConfig::_dronesCount, engine::AtLeast(0))
        .Field("_material", &GoldenTankConfig::_material)
        .Field("_speed", &GoldenTankConfig::_speed, engine::Above(0))
        .Field("_damageValue", &GoldenTankConfig::_damageValue, engine::AtLeast(0))
        .Field("_damageResistence", &GoldenTankConfig::_damageResistence, engine::AtLeast(0))
        .OnLoaded(&GoldenTankConfig::ValidateLoaded);
}

void GoldenTankConfig::ValidateLoaded() {
}

} // namespace game
