#pragma once
// GoldenTankConfig: what the golden outfit mounts on the player's tank for its period and the
// values it drives with, as a configuration asset. Every part it names is one the tank skin
// creates (a template that is not an in-model part of the tank), because the outfit destroys
// what it added when the period ends; the check runs when the tank's scene is composed, where the
// tank skin's in-model parts are known (see CheckAgainst).
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace game {

class BlueArmyDrone;
class TankArmorSkin;
class TankSpeedSkin;
class TankWeapon;

class GoldenTankConfig : public engine::Asset {
public:
    // Content fields: "_armors", "_weapons" (templates, none empty), "_spoiler", "_caterpillar",
    // "_turbine" (speed-part templates, each may be absent), "_drone" (required when
    // "_dronesCount" is above 0), "_dronesCount" (0 or more), "_material" (required), "_speed"
    // (above 0), "_damageValue", "_damageResistence" (0 or more).
    static void Reflect(engine::TypeBuilder<GoldenTankConfig>& t);

    const std::vector<engine::Ref<TankArmorSkin>>& Armors() const { return _armors; }
    const std::vector<engine::Ref<TankWeapon>>& Weapons() const { return _weapons; }
    TankSpeedSkin* Spoiler() const { return _spoiler.Get(); }
    TankSpeedSkin* Caterpillar() const { return _caterpillar.Get(); }
    TankSpeedSkin* Turbine() const { return _turbine.Get(); }
    BlueArmyDrone* Drone() const { return _drone.Get(); }
    int DronesCount() const { return _dronesCount; }
    engine::Material* Material() const { return _material.Get(); }
    float Speed() const { return _speed; }
    int DamageValue() const { return _damageValue; }
    int DamageResistence() const { return _damageResistence; }

private:
    void ValidateLoaded();

    std::vector<engine::Ref<TankArmorSkin>> _armors;
    std::vector<engine::Ref<TankWeapon>> _weapons;
    engine::Ref<TankSpeedSkin> _spoiler;
    engine::Ref<TankSpeedSkin> _caterpillar;
    engine::Ref<TankSpeedSkin> _turbine;
    engine::Ref<BlueArmyDrone> _drone;
    int _dronesCount = 0;
    engine::Ref<engine::Material> _material;
    float _speed = 1;
    int _damageValue = 0;
    int _damageResistence = 0;
};

} // namespace game
