/*
 * Dresses the tank in the configured golden parts and later strips exactly those parts off again.
 * Equip stores whatever each mount returned, and ReturnToDefault works from those stored
 * references, with _equipped keeping the two calls paired. CheckLoaded runs earlier, at content
 * load, and turns away configurations whose parts could not be removed afterwards.
 */
#include "game/economy/GoldenTankEquipper.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/LoadCheck.h"
#include "game/core/Required.h"
#include "game/economy/GoldenTankConfig.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TankAttack.h"
#include "game/units/TankWeapon.h"

namespace game {

namespace {

const char* const Who = "GoldenTankEquipper";

// Mounts each template the skin does not list yet; lists what was mounted. The lists hold a
// created part as its copy, so only an in-model part's own template is ever found there.
template <class T, class Mount>
void MountMissing(const std::vector<engine::Ref<T>>& templates, const std::vector<T*>& mounted,
                  std::vector<engine::Ref<T>>& added, Mount mount) {
    // The mounted list belongs to the skin and may grow with each mount, so every pass searches it
    // afresh instead of keeping an iterator.
    for (const engine::Ref<T>& part : templates)
        if (std::ranges::find(mounted, part.Get()) == mounted.end()) added.emplace_back(mount(part.Get()));
}

// An absent template gives null, which leaves the stored reference empty and makes the later
// DestroySpeed do nothing for it.
TankSpeedSkin* MountSpeed(ITankSkin& skin, TankSpeedSkin* part) {
    return part ? skin.AddSpeed(part) : nullptr;
}

// Clearing the reference as well makes the getters report no part outside a period.
void DestroySpeed(engine::Ref<TankSpeedSkin>& part) {
    if (TankSpeedSkin* mounted = part.Get()) mounted->Destroy();
    part = {};
}

} // namespace

void GoldenTankEquipper::Reflect(engine::TypeBuilder<GoldenTankEquipper>& t) {
    t.Field("_config", &GoldenTankEquipper::_config).Field("_tank", &GoldenTankEquipper::_tank);
}

BlueArmyTank& GoldenTankEquipper::TheTank() const {
    return Required(_tank.Get(), Who, "_tank");
}

const GoldenTankConfig& GoldenTankEquipper::TheConfig() const {
    return Required(_config.Get(), Who, "_config");
}

// Goes through TheTank, so an unset tank is reported as "_tank" before its skin is ever asked for.
ITankSkin& GoldenTankEquipper::TheSkin() const {
    return Required(TheTank().Skin(), Who, "_tank.Skin");
}

TankUpgrader& GoldenTankEquipper::TheUpgrader() const {
    return Required(TheTank().Upgrader(), Who, "_tank._tankUpgrader");
}

void GoldenTankEquipper::Equip() {
    if (_equipped) return;
    const GoldenTankConfig& config = TheConfig();
    BlueArmyTank& tank = TheTank();
    ITankSkin& skin = TheSkin();
    MountMissing(config.Armors(), skin.Armors(), _armors, [&](TankArmorSkin* p) { return skin.AddArmor(p); });
    MountMissing(config.Weapons(), skin.Weapons(), _weapons,
                 [&](TankWeapon* w) { return skin.AddWeapon(w); });
    _spoiler = MountSpeed(skin, config.Spoiler());
    _caterpillar = MountSpeed(skin, config.Caterpillar());
    // With a count of 0 the loop does not run, so the configuration may then leave the drone
    // template empty. Each pass creates a separate drone that shares the tank's attack zone.
    for (int i = 0; i < config.DronesCount(); ++i) {
        BlueArmyDrone* drone = skin.AddDrone(config.Drone(), &tank.AttackZone());
        drone->MaterialChanger().ChangeMaterial(config.Material());
        drone->GetTransform().SetPosition(tank.DeathPosition);
        _drones.emplace_back(drone);
    }
    _turbine = MountSpeed(skin, config.Turbine());
    // Last, so the parts just mounted turn golden too.
    skin.ChangeMainMaterial(config.Material());
    _equipped = true;
    // Has to come before BoostMainGun: ChangeDamage replaces the gun's damage, so applying it
    // after the boost would wipe the boosted value out.
    SetGoldenTankAttributes();
    // A boost running when the period starts rides on the golden gun at once, as at every step.
    tank.BoostMainGun();
    TheUpgrader().Hide();
}

void GoldenTankEquipper::ReturnToDefault() {
    if (!_equipped) return;
    // Cleared before anything is taken off, so a nested call made during the removal returns at
    // once.
    _equipped = false;
    BlueArmyTank& tank = TheTank();
    ITankSkin& skin = TheSkin();
    // Made by the skin but listed nowhere in it, so taken off here.
    DestroySpeed(_turbine);
    DestroySpeed(_caterpillar);
    DestroySpeed(_spoiler);
    // The lists hold the parts that mounting returned, not the configuration's templates, which is
    // what RemoveArmor and RemoveWeapon expect.
    for (const engine::Ref<TankArmorSkin>& armor : _armors)
        skin.RemoveArmor(armor.Get());
    for (const engine::Ref<TankWeapon>& weapon : _weapons)
        skin.RemoveWeapon(weapon.Get());
    for (const engine::Ref<BlueArmyDrone>& drone : _drones)
        drone->Destroy();
    // Equip only appends to these lists, so parts left here would be removed a second time at the
    // end of the next period.
    _armors.clear();
    _weapons.clear();
    _drones.clear();
    tank.AllFree();
    // What the period remembered is golden by now: the upgrade levels say what the tank is.
    tank.ApplyUpgradeValues();
    skin.ResetMaterial();
    // Balances the single Hide made in Equip; the _equipped guards keep the nesting count even
    // when either method is called twice.
    TheUpgrader().Show();
}

// Does not look at _equipped, so the caller must limit it to a running period. With no current
// weapon only the damage is skipped; speed and resistance still apply.
void GoldenTankEquipper::SetGoldenTankAttributes() {
    const GoldenTankConfig& config = TheConfig();
    BlueArmyTank& tank = TheTank();
    tank.Movement().ChangeSpeed(config.Speed());
    tank.Health().ChangeDamageResistance(config.DamageResistence());
    // Set, never scaled: the tank's boosts multiply the value after every step.
    if (Weapon* mainGun = tank.Attack().CurrentWeapon()) mainGun->ChangeDamage(config.DamageValue());
}

void GoldenTankEquipper::CheckLoaded(const std::string& field) const {
    const std::string& at = engine::LoadCheckPath();
    // Joins the owner's place in the file to the member name: at "_offer" with field "_equipper"
    // gives "_offer._equipper", and an unset tank is then reported at "_offer._equipper._tank".
    // With an empty place the path starts at the field itself, without a leading dot.
    const std::string owner = (at.empty() ? "" : at + ".") + field;
    auto refuseOwner = [&](const char* member, const char* reason) {
        throw engine::ContentError(engine::LoadCheckFile(), owner + member, reason);
    };
    // refuseOwner throws, so the lines below are reached only with the configuration, the tank and
    // its skin present.
    if (!_config) refuseOwner("._config", "the field is not set");
    if (!_tank) refuseOwner("._tank", "the field is not set");
    const ITankSkin* skin = _tank->Skin();
    if (!skin) refuseOwner("._tank", "the tank has no _skin for the outfit to mount its parts on");
    const GoldenTankConfig& config = *_config;
    const std::string& file = config.SourceFile();
    // Mounting an in-model part only shows it, so taking the outfit off would destroy or remove a
    // piece of the tank itself. The error names the configuration's own file, since that is where
    // the part has to be changed.
    auto refuse = [&](const UpgradableSkin& part, const std::string& path) {
        if (skin->HoldsInModel(part))
            throw engine::ContentError(
                file, path,
                "'" + part.GetSceneObject().Name() +
                    "' is a part the tank's model holds, so the golden outfit cannot add it and take it off "
                    "again; name a part the tank skin creates");
    };
    for (size_t i = 0; i < config.Armors().size(); ++i)
        refuse(*config.Armors()[i], "_armors[" + std::to_string(i) + "]");
    // Dereferences the weapon and its skin directly, relying on ValidateLoaded having refused
    // empty templates and weapons without a skin. The skin is what gets compared, because
    // HoldsInModel takes an UpgradableSkin.
    for (size_t i = 0; i < config.Weapons().size(); ++i)
        refuse(*config.Weapons()[i]->Skin(), "_weapons[" + std::to_string(i) + "]");
    if (TankSpeedSkin* spoiler = config.Spoiler()) refuse(*spoiler, "_spoiler");
    if (TankSpeedSkin* caterpillar = config.Caterpillar()) refuse(*caterpillar, "_caterpillar");
    if (TankSpeedSkin* turbine = config.Turbine()) refuse(*turbine, "_turbine");
}

} // namespace game
