/*
 * Applies a reached attack level to the tank: range, then main gun damage, then the part of that
 * level, and last the spending report and LevelChanged. Both numbers come from tables indexed by
 * the level, while the parts go by the index from PartIndexAt.
 */
#include "game/economy/TankAttackUpgrader.h"

#include "game/core/Required.h"
#include "game/economy/ITankSkin.h"
#include "game/units/AttackZone.h"
#include "game/units/AttackZoneView.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TankAttack.h"
#include "game/units/TankWeapon.h"
#include "game/world/LoadChecks.h"

namespace game {

void TankAttackUpgrader::Reflect(engine::TypeBuilder<TankAttackUpgrader>& t) {
    t.Base<Upgrader>()
        .Field("_tank", &TankAttackUpgrader::_tank)
        .Field("_mainGunRanges", &TankAttackUpgrader::_mainGunRanges, engine::AtLeast(0))
        .Field("_mainGunDamageValue", &TankAttackUpgrader::_mainGunDamageValue, engine::AtLeast(0))
        .Field("_weapons", &TankAttackUpgrader::_weapons)
        .Field("_drone", &TankAttackUpgrader::_drone)
        .OnLoaded(&TankAttackUpgrader::CheckLoaded);
}

void TankAttackUpgrader::CheckLoaded() {
    RequireSet(*this, bool(_tank), "_tank");
    RequireLevels(_mainGunRanges.size(), "_mainGunRanges");
    RequireLevels(_mainGunDamageValue.size(), "_mainGunDamageValue");
    RequireParts(_weapons, 2, "_weapons");
    RequireSet(*this, bool(_drone), "_drone");
}

void TankAttackUpgrader::OnStarted() {
    _tank->AttackZoneView().Disable();
}

// The range is set before a drone can be spawned, so at level 9 the drone is handed a zone that
// already has its new range.
void TankAttackUpgrader::OnUpgraded(int currentLevel) {
    _tank->AttackZone().ChangeRange(float(GetRange(currentLevel)));
    Required(_tank->Attack().CurrentWeapon(), "TankAttackUpgrader", "_tank.Attack.CurrentWeapon")
        .ChangeDamage(GetAttack(currentLevel));
    // Levels 3 and 6 mount the two weapons, level 9 spawns the drone.
    const int part = PartIndexAt(currentLevel);
    // The weapon list holds two templates, so index 2 must not reach it and goes to the drone
    // branch; any other index mounts nothing.
    if (part == 0 || part == 1)
        Required(_tank->Skin(), "TankAttackUpgrader", "_tank.Skin").AddWeapon(_weapons[size_t(part)].Get());
    else if (part == 2)
        Required(_tank->Skin(), "TankAttackUpgrader", "_tank.Skin")
            .AddDrone(_drone.Get(), &_tank->AttackZone());
    SendSpent("Attack");
    LevelChanged.Raise(currentLevel);
}

} // namespace game
