#pragma once
// Stand-ins for the tank's upgrade parts until the tank parts and weapons issue and the allies
// issue build them: an armor plate, a speed part and the drone. Each sits on a small template
// that the upgrade lines mount at their part levels.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class AttackZone;
class DronePatrolWaypath;

class TankArmorSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TankArmorSkin>&) {}
};

class TankSpeedSkin : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TankSpeedSkin>&) {}
};

// The drone ally: it keeps the patrol points and the attack zone it is given, and does nothing.
class BlueArmyDrone : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BlueArmyDrone>&) {}
    void Init(DronePatrolWaypath* waypath, AttackZone* attackZone) {
        _waypath = waypath;
        _attackZone = attackZone;
    }

private:
    DronePatrolWaypath* _waypath = nullptr;
    AttackZone* _attackZone = nullptr;
};

} // namespace game
