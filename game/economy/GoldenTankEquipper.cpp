#include "game/economy/GoldenTankEquipper.h"

#include "game/economy/GoldenTankConfig.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TankWeapon.h"

namespace game {

void GoldenTankEquipper::Reflect(engine::TypeBuilder<GoldenTankEquipper>& t) {
    t.Field("_config", &GoldenTankEquipper::_config).Field("_tank", &GoldenTankEquipper::_tank);
}

void GoldenTankEquipper::Equip() {
}

void GoldenTankEquipper::ReturnToDefault() {
}

void GoldenTankEquipper::SetGoldenTankAttributes() {
}

void GoldenTankEquipper::CheckLoaded(const std::string&) const {
}

} // namespace game
