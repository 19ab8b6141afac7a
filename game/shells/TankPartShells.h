#pragma once
// Stand-in for the drone ally until the allies work builds it: it sits on a small template that
// the attack line's level 9 spawns beside the tank.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class AttackZone;
class DronePatrolWaypath;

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
