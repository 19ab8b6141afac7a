/*
 * Ties the golden outfit's asset fields to their content names and rejects an asset the outfit
 * could not be mounted from. Ranges of single numbers are declared beside their fields, while the
 * load hook ValidateLoaded checks list elements and rules that span two fields. The first fault
 * found throws, so a load reports one fault at a time.
 */
#include "game/economy/GoldenTankConfig.h"

#include "engine/content/ContentError.h"
#include "engine/content/LoadCheck.h"

#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/TankWeapon.h"

namespace game {

void GoldenTankConfig::Reflect(engine::TypeBuilder<GoldenTankConfig>& t) {
    t.Field("_armors", &GoldenTankConfig::_armors)
        .Field("_weapons", &GoldenTankConfig::_weapons)
        .Field("_spoiler", &GoldenTankConfig::_spoiler)
        .Field("_caterpillar", &GoldenTankConfig::_caterpillar)
        .Field("_turbine", &GoldenTankConfig::_turbine)
        .Field("_drone", &GoldenTankConfig::_drone)
        .Field("_dronesCount", &GoldenTankConfig::_dronesCount, engine::AtLeast(0))
        .Field("_material", &GoldenTankConfig::_material)
        .Field("_speed", &GoldenTankConfig::_speed, engine::Above(0))
        .Field("_damageValue", &GoldenTankConfig::_damageValue, engine::AtLeast(0))
        .Field("_damageResistence", &GoldenTankConfig::_damageResistence, engine::AtLeast(0))
        .OnLoaded(&GoldenTankConfig::ValidateLoaded);
}

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw engine::ContentError(engine::LoadCheckFile(), path, reason);
}

} // namespace

// The three speed parts are not checked here, because an absent one is a valid choice that
// mounting skips.
void GoldenTankConfig::ValidateLoaded() {
    for (size_t i = 0; i < _armors.size(); ++i)
        if (!_armors[i]) Refuse("_armors[" + std::to_string(i) + "]", "the armor template is not set");
    for (size_t i = 0; i < _weapons.size(); ++i) {
        // The index counts from zero, so a fault in the third weapon is reported at "_weapons[2]".
        const std::string path = "_weapons[" + std::to_string(i) + "]";
        if (!_weapons[i]) Refuse(path, "the weapon template is not set");
        // The tank's model mounts a weapon by its model part.
        if (!_weapons[i]->Skin()) Refuse(path, "the weapon has no _skin, so the tank cannot mount it");
    }
    // A count of 0 with no template passes, since the equipper's drone loop then never runs; a
    // count of 2 with no template is refused.
    if (_dronesCount > 0 && !_drone)
        Refuse("_drone", "the drone template is not set, and _dronesCount asks for drones");
    if (!_material) Refuse("_material", "the field is not set");
}

} // namespace game
