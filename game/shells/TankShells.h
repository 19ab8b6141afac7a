#pragma once
// Stand-ins for the parts of the player's tank that later work builds: its visual model and a
// weapon's model part, the golden-tank offer with its outfit and the drones' patrol points. Each
// keeps only what the tank reads, plus counters and switches for tests.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "game/economy/ITankSkin.h"

namespace game {

// The tank's visual model. It records each mount (what was mounted, from which template, in
// order) without building anything: a mount returns its template, which the lists then hold, as
// for a part the model already contains; a drone is not spawned. Material swaps change nothing.
class TankSkin : public engine::Component, public ITankSkin {
public:
    static void Reflect(engine::TypeBuilder<TankSkin>&) {}

    struct Mount {
        std::string Kind; // "armor", "speed", "weapon" or "drone"
        const engine::Component* Template;
    };
    // Every mount so far, in order (test hook).
    const std::vector<Mount>& Mounts() const { return _mounts; }

    const std::vector<TankWeapon*>& Weapons() const override { return _weapons; }
    const std::vector<TankArmorSkin*>& Armors() const override { return _armors; }
    TankArmorSkin* AddArmor(TankArmorSkin* armorTemplate) override;
    void RemoveArmor(TankArmorSkin* armor) override;
    BlueArmyDrone* AddDrone(BlueArmyDrone* droneTemplate, AttackZone* attackZone) override;
    TankSpeedSkin* AddSpeed(TankSpeedSkin* speedTemplate) override;
    TankWeapon* AddWeapon(TankWeapon* weaponTemplate) override;
    void RemoveWeapon(TankWeapon* weapon) override;
    void ChangeMainMaterial(engine::Material*) override {}
    void ResetMaterial() override {}

private:
    std::vector<Mount> _mounts;
    std::vector<TankWeapon*> _weapons;
    std::vector<TankArmorSkin*> _armors;
};

// The visible model part of a tank weapon.
class WeaponSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WeaponSkin>&) {}
};

// The golden-tank offer: its period is never active unless a test switches it on; ending it and
// the boss-time offer are counted. SetGoldenTankAttributes stands for the golden outfit's values,
// which the tank applies instead of its upgrade values while the period runs.
class GoldenTankOffer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GoldenTankOffer>&) {}
    bool GoldenTankOfferActive() const { return Active; }
    void OnOfferCompleted() {
        Active = false;
        ++CompletedCount;
    }
    void CreateOfferBeginningOfTheBoss() { ++BossOfferCount; }
    void SetGoldenTankAttributes() { ++GoldenAttributesCount; }

    // Test hooks.
    bool Active = false;
    int CompletedCount = 0, BossOfferCount = 0, GoldenAttributesCount = 0;
};

// The patrol points of the drones around the tank.
class DronePatrolWaypath : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DronePatrolWaypath>&) {}
    void FreeAllSpace() { ++FreeAllCount; }
    int FreeAllCount = 0; // test hook
};

} // namespace game
