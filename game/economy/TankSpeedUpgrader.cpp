/*
 * Applies a reached speed level to the tank: the speed from the table, then a part if the level
 * has one, then the spending report and LevelChanged. Since the level is announced last, its
 * listeners find the tank already changed.
 */
#include "game/economy/TankSpeedUpgrader.h"

#include "game/core/Required.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Movement.h"
#include "game/world/LoadChecks.h"

namespace game {

void TankSpeedUpgrader::Reflect(engine::TypeBuilder<TankSpeedUpgrader>& t) {
    t.Base<Upgrader>()
        .Field("_tank", &TankSpeedUpgrader::_tank)
        .Field("_speed", &TankSpeedUpgrader::_speed, engine::AtLeast(0))
        .Field("_skins", &TankSpeedUpgrader::_skins)
        .OnLoaded(&TankSpeedUpgrader::CheckLoaded);
}

void TankSpeedUpgrader::CheckLoaded() {
    RequireSet(*this, bool(_tank), "_tank");
    RequireLevels(_speed.size(), "_speed");
    RequireParts(_skins, 2, "_skins");
}

void TankSpeedUpgrader::OnUpgraded(int currentLevel) {
    _tank->Movement().ChangeSpeed(float(GetSpeed(currentLevel)));
    // Levels 3 and 6 give index 0 and 1; level 9 gives 2, which the size test rejects, as there
    // are two templates.
    if (const int part = PartIndexAt(currentLevel); part >= 0 && size_t(part) < _skins.size())
        Required(_tank->Skin(), "TankSpeedUpgrader", "_tank.Skin").AddSpeed(_skins[size_t(part)].Get());
    SendSpent("Speed");
    LevelChanged.Raise(currentLevel);
}

} // namespace game
