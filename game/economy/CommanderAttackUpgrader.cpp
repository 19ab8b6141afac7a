/*
 * Applies one bought or replayed level to the commander's range, hand weapon and rifle model. The
 * level tables come from content and are checked at load; OnUpgraded then uses the level as the
 * index into the three of them. It raises LevelChanged at the end, and CommanderUpgrader answers
 * by saving the level and refreshing its buttons.
 */
#include "game/economy/CommanderAttackUpgrader.h"

#include "game/core/Required.h"
#include "game/economy/CommanderSkin.h"
#include "game/units/AttackZoneView.h"
#include "game/units/AttackZone.h"
#include "game/units/Commander.h"
#include "game/units/SoldierAttack.h"
#include "game/units/Weapon.h"
#include "game/world/LoadChecks.h"

namespace game {

void CommanderAttackUpgrader::Reflect(engine::TypeBuilder<CommanderAttackUpgrader>& t) {
    t.Base<Upgrader>()
        .Field("_commander", &CommanderAttackUpgrader::_commander)
        .Field("_gunRanges", &CommanderAttackUpgrader::_gunRanges, engine::AtLeast(0))
        .Field("_gunDamageValues", &CommanderAttackUpgrader::_gunDamageValues, engine::AtLeast(0))
        .Field("_gunCooldowns", &CommanderAttackUpgrader::_gunCooldowns, engine::AtLeast(0))
        .Field("_wepoonsMeshes", &CommanderAttackUpgrader::_wepoonsMeshes)
        .OnLoaded(&CommanderAttackUpgrader::CheckLoaded);
}

void CommanderAttackUpgrader::CheckLoaded() {
    RequireSet(*this, bool(_commander), "_commander");
    // The getters read these tables with at(), which throws past the end, so their lengths are
    // checked at load and not first met at an upgrade.
    RequireLevels(_gunRanges.size(), "_gunRanges");
    RequireLevels(_gunDamageValues.size(), "_gunDamageValues");
    RequireLevels(_gunCooldowns.size(), "_gunCooldowns");
    RequireParts(_wepoonsMeshes, 3, "_wepoonsMeshes");
}

void CommanderAttackUpgrader::OnStarted() {
    _commander->AttackZoneView().Disable();
}

void CommanderAttackUpgrader::OnUpgraded(int currentLevel) {
    _commander->AttackZone().ChangeRange(float(GetRange(currentLevel)));
    // Looked up at each level, not kept from the start, so the new numbers go to the weapon he
    // holds now.
    Weapon& gun = Required(_commander->Attack().CurrentWeapon(), "CommanderAttackUpgrader",
                           "_commander.Attack.CurrentWeapon");
    gun.ChangeDamage(GetAttack(currentLevel));
    gun.ChangeCooldown(GetCooldown(currentLevel));
    // A negative part means that this level brings no new model. Level 6, for example, gives part
    // 1, the second mesh; level 7 leaves the rifle as it is.
    if (const int part = PartIndexAt(currentLevel); part >= 0 && size_t(part) < _wepoonsMeshes.size())
        Required(_commander->Skin(), "CommanderAttackUpgrader", "_commander.Skin")
            .ChangeWeaponMesh(_wepoonsMeshes[size_t(part)].Get());
    SendSpent("Attack");
    // Comes last, so that listeners find the range, damage, cooldown and mesh of the new level in
    // place.
    LevelChanged.Raise(currentLevel);
}

} // namespace game
