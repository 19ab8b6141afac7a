/*
 * Turns the activation of a skin object into a change of the tank's main gun. Loading checks both
 * references, and OnEnable hands the referenced weapon to the tank's attack.
 */
#include "game/economy/WearponSkinDopelganger.h"

#include "game/core/Required.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TankAttack.h"
#include "game/units/TankWeapon.h"
#include "game/world/LoadChecks.h"

namespace game {

void WearponSkinDopelganger::Reflect(engine::TypeBuilder<WearponSkinDopelganger>& t) {
    t.Base<WeaponSkin>()
        .Field("_tank", &WearponSkinDopelganger::_tank)
        .Field("_wearpon", &WearponSkinDopelganger::_wearpon)
        .OnLoaded(&WearponSkinDopelganger::ValidateLoaded);
}

void WearponSkinDopelganger::ValidateLoaded() {
    RequireSet(*this, bool(_tank), "_tank");
    RequireSet(*this, bool(_wearpon), "_wearpon");
}

void WearponSkinDopelganger::OnEnable() {
    // Both references are checked again at use, with the field's name passed along for the error.
    Required(_tank, *this, "_tank").Attack().ChangeWeapon(&Required(_wearpon, *this, "_wearpon"));
}

} // namespace game
