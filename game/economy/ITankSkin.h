#pragma once
// ITankSkin: the tank's visual model as the upgraders and the golden outfit use it. It mounts
// armor plates, add-on weapons and speed parts from templates, spawns drones with the tank's
// attack zone, keeps the mounted armor plates and weapons in mounting order, and swaps the
// material of every mesh of the tank. What a mount returns is what the lists hold: the mounted
// part, or the template itself for a part the model already contains.
#include <vector>

namespace engine {
class Material;
}

namespace game {

class AttackZone;
class BlueArmyDrone;
class TankArmorSkin;
class TankSpeedSkin;
class TankWeapon;
class UpgradableSkin;

class ITankSkin {
public:
    virtual ~ITankSkin() = default;
    virtual const std::vector<TankWeapon*>& Weapons() const = 0;
    virtual const std::vector<TankArmorSkin*>& Armors() const = 0;
    // Whether `part` (a plate's, a speed part's or a weapon's Skin template) is a part the model
    // already contains, which a mount shows rather than creates.
    virtual bool HoldsInModel(const UpgradableSkin& part) const = 0;
    virtual TankArmorSkin* AddArmor(TankArmorSkin* armorTemplate) = 0;
    // Takes off a plate that AddArmor returned.
    virtual void RemoveArmor(TankArmorSkin* armor) = 0;
    virtual BlueArmyDrone* AddDrone(BlueArmyDrone* droneTemplate, AttackZone* attackZone) = 0;
    virtual TankSpeedSkin* AddSpeed(TankSpeedSkin* speedTemplate) = 0;
    virtual TankWeapon* AddWeapon(TankWeapon* weaponTemplate) = 0;
    // Takes off a weapon that AddWeapon returned.
    virtual void RemoveWeapon(TankWeapon* weapon) = 0;
    // Gives every mesh of the tank `material`.
    virtual void ChangeMainMaterial(engine::Material* material) = 0;
    // Gives every mesh of the tank its own material again.
    virtual void ResetMaterial() = 0;
};

} // namespace game
