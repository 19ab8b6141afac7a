#pragma once
// GoldenTankEquipper: puts the golden outfit on the player's tank for the golden-tank period and
// takes it off again. A plain struct held by the golden-tank offer, which decides when a period
// starts (Equip) and ends (ReturnToDefault); the tank applies the golden values at every drive
// step of the period (SetGoldenTankAttributes).
//
// Equip mounts, in order: the configuration's armor plates and add-on weapons (each unless the
// tank skin already lists that very template, which only an in-model part does: a plate an
// upgrade created stands there as its copy, so the outfit mounts a second one), the spoiler, the
// caterpillar, the drones (golden, at the tank's death place), the turbine; then every mesh of
// the tank turns golden, the golden values apply and the upgrade station hides.
//
// ReturnToDefault destroys everything the outfit added, frees the drones' patrol points, puts the
// tank on the values of its upgrade levels at once (what a drive step outside the period applies,
// never values remembered during the period, which are golden), gives every mesh its own material
// back and shows the upgrade station again (its Hide and Show nest, so an air strike's Hide that
// is still running keeps it away).
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"

namespace game {

class BlueArmyDrone;
class BlueArmyTank;
class GoldenTankConfig;
class ITankSkin;
class TankArmorSkin;
class TankSpeedSkin;
class TankUpgrader;
class TankWeapon;

struct GoldenTankEquipper {
    // Content fields: "_config" (GoldenTankConfig asset), "_tank" (the player's BlueArmyTank).
    static void Reflect(engine::TypeBuilder<GoldenTankEquipper>& t);

    // The whole outfit on, the golden values applied, the upgrade station hidden. Nothing more
    // while the outfit is on, so a second start never mounts a second outfit or hides the
    // station twice.
    void Equip();
    // The outfit off, the upgrade values back, the upgrade station shown; nothing while it is off.
    void ReturnToDefault();
    // The configuration's speed, damage resistance and main-gun damage, set on the tank now.
    void SetGoldenTankAttributes();

    // The check its owner runs when its content has loaded (references resolved), `field` being
    // this struct's JSON member in the owner ("_equipper"): a ContentError naming the owner's file
    // and path when "_config" or "_tank" is not set, and the configuration's asset file and path
    // when it names a part the tank's model holds rather than one the tank skin creates.
    void CheckLoaded(const std::string& field) const;

    // From Equip to ReturnToDefault.
    bool Equipped() const { return _equipped; }
    GoldenTankConfig* Config() const { return _config.Get(); }
    BlueArmyTank* Tank() const { return _tank.Get(); }
    // What the running period added (empty outside a period).
    const std::vector<engine::Ref<TankArmorSkin>>& Armors() const { return _armors; }
    const std::vector<engine::Ref<TankWeapon>>& Weapons() const { return _weapons; }
    const std::vector<engine::Ref<BlueArmyDrone>>& Drones() const { return _drones; }
    TankSpeedSkin* Spoiler() const { return _spoiler.Get(); }
    TankSpeedSkin* Caterpillar() const { return _caterpillar.Get(); }
    TankSpeedSkin* Turbine() const { return _turbine.Get(); }

private:
    // The collaborators, each an InvalidOperationError naming the field when missing.
    BlueArmyTank& TheTank() const;
    const GoldenTankConfig& TheConfig() const;
    ITankSkin& TheSkin() const;
    TankUpgrader& TheUpgrader() const;

    engine::Ref<GoldenTankConfig> _config;
    engine::Ref<BlueArmyTank> _tank;

    std::vector<engine::Ref<TankArmorSkin>> _armors;
    std::vector<engine::Ref<TankWeapon>> _weapons;
    std::vector<engine::Ref<BlueArmyDrone>> _drones;
    engine::Ref<TankSpeedSkin> _spoiler;
    engine::Ref<TankSpeedSkin> _caterpillar;
    engine::Ref<TankSpeedSkin> _turbine;
    bool _equipped = false;
};

} // namespace game
