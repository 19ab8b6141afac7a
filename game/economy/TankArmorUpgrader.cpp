/*
 * Applies a reached armor level to the tank: resistance first, then a plate if the level carries
 * one, then the spending report and LevelChanged. The load check covers the tank, the table and
 * the templates, which is why OnUpgraded uses _tank directly.
 */
#include "game/economy/TankArmorUpgrader.h"

#include "game/core/Required.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/TankArmorSkin.h"
#include "game/units/BlueArmyTank.h"
#include "game/world/LoadChecks.h"

namespace game {

void TankArmorUpgrader::Reflect(engine::TypeBuilder<TankArmorUpgrader>& t) {
    t.Base<Upgrader>()
        .Field("_tank", &TankArmorUpgrader::_tank)
        .Field("_damageResistance", &TankArmorUpgrader::_damageResistance, engine::AtLeast(0))
        .Field("_skins", &TankArmorUpgrader::_skins)
        .OnLoaded(&TankArmorUpgrader::CheckLoaded);
}

void TankArmorUpgrader::CheckLoaded() {
    RequireSet(*this, bool(_tank), "_tank");
    RequireLevels(_damageResistance.size(), "_damageResistance");
    RequireParts(_skins, 3, "_skins");
}

void TankArmorUpgrader::OnUpgraded(int currentLevel) {
    _tank->Health().ChangeDamageResistance(GetDamageResistance(currentLevel));
    // At level 6 the part index is 1, the second plate; the range test skips levels without a
    // part.
    if (const int part = PartIndexAt(currentLevel); part >= 0 && size_t(part) < _skins.size())
        Required(_tank->Skin(), "TankArmorUpgrader", "_tank.Skin").AddArmor(_skins[size_t(part)].Get());
    SendSpent("Armor");
    LevelChanged.Raise(currentLevel);
}

} // namespace game
