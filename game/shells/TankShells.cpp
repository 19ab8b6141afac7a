/*
 * Records what is mounted without creating anything: each Add returns the very template it was
 * given. _mounts keeps every addition in order, while the armor and weapon lists also shrink on
 * removal.
 */
#include "game/shells/TankShells.h"

#include <algorithm>

#include "game/shells/TankPartShells.h"
#include "game/units/TankWeapon.h"

namespace game {

TankArmorSkin* TankSkin::AddArmor(TankArmorSkin* armorTemplate) {
    _mounts.push_back({"armor", armorTemplate});
    _armors.push_back(armorTemplate);
    return armorTemplate;
}

void TankSkin::RemoveArmor(TankArmorSkin* armor) {
    std::erase(_armors, armor);
}

BlueArmyDrone* TankSkin::AddDrone(BlueArmyDrone* droneTemplate, AttackZone*) {
    _mounts.push_back({"drone", droneTemplate});
    return droneTemplate;
}

TankSpeedSkin* TankSkin::AddSpeed(TankSpeedSkin* speedTemplate) {
    _mounts.push_back({"speed", speedTemplate});
    return speedTemplate;
}

TankWeapon* TankSkin::AddWeapon(TankWeapon* weaponTemplate) {
    _mounts.push_back({"weapon", weaponTemplate});
    _weapons.push_back(weaponTemplate);
    return weaponTemplate;
}

void TankSkin::RemoveWeapon(TankWeapon* weapon) {
    // Erases every equal entry, so a template added twice disappears with one call; its entries in
    // _mounts stay.
    std::erase(_weapons, weapon);
}

} // namespace game
