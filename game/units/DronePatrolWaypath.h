#pragma once
// DronePatrolWaypath: the patrol points around the tank, shared by every drone the tank's model
// makes (the upgrade drone and the golden outfit's). A drone claims a free point when it starts
// patrolling and frees the point it holds when it stops; moving on after its stay it takes the
// next point in the list without claiming it, so two drones may fly to one point.
//
// The load refuses a list with an unset entry or an entry whose Id is not its index: the next
// point is looked up by Id, so any other Id would name a point that is not there.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/units/PatrolPoint.h"

namespace game {

class DronePatrolWaypath : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DronePatrolWaypath>& t);

    // The first point, in list order, that is free; null when every point is taken (or the list
    // is empty).
    PatrolPoint* GetFreePoint() const;
    // The point after the one whose Id is `currentPointId`, back to the first after the last;
    // null for an empty list.
    PatrolPoint* GetNextPlace(int currentPointId) const;
    // Every point free again, whoever holds it (the tank frees them when the golden outfit's
    // drones go).
    void FreeAllSpace();

private:
    void ValidateLoaded();

    std::vector<engine::Ref<PatrolPoint>> _patrolPoints;
};

} // namespace game
