#pragma once
// Stand-ins for the parts of the player's tank that later work builds: its visual model and a
// weapon's model part, the golden-tank offer with its outfit, the explosion left where the tank
// blew up and the drones' patrol points. Each keeps only what the tank reads, plus counters and
// switches for tests.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

// The tank's visual model (armor plates, add-on weapons, speed parts, drones, material swaps).
class TankSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TankSkin>&) {}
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

// The blast left where the tank exploded; its copy only counts the calls.
class Explosion : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Explosion>&) {}
    void Explode() { ++ExplodeCount; }
    int ExplodeCount = 0; // test hook
};

// The patrol points of the drones around the tank.
class DronePatrolWaypath : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DronePatrolWaypath>&) {}
    void FreeAllSpace() { ++FreeAllCount; }
    int FreeAllCount = 0; // test hook
};

} // namespace game
