/*
 * Holds the ordered list of patrol points and answers which is free and which comes next. The load
 * check ties each Id to its list index, and the lookups rely on that. Occupancy is kept in each
 * point's IsFree flag, which the lookups never change.
 */
#include "game/units/DronePatrolWaypath.h"

#include <string>

#include "game/world/LoadChecks.h"

namespace game {

void DronePatrolWaypath::Reflect(engine::TypeBuilder<DronePatrolWaypath>& t) {
    t.Field("_patrolPoints", &DronePatrolWaypath::_patrolPoints)
        .OnLoaded(&DronePatrolWaypath::ValidateLoaded);
}

void DronePatrolWaypath::ValidateLoaded() {
    for (size_t i = 0; i < _patrolPoints.size(); ++i) {
        const std::string field = "_patrolPoints[" + std::to_string(i) + "]";
        const PatrolPoint* point = _patrolPoints[i].Get();
        RequireSet(*this, point, field);
        // The entry at index 2 must carry Id 2, or GetNextPlace would count on from the wrong
        // position.
        if (point->Id != int(i))
            FailLoadCheck(*this, field,
                          "the point's Id is " + std::to_string(point->Id) + ", its index is " +
                              std::to_string(i) +
                              ": a drone moves on to the point whose index is the Id after its own");
    }
}

PatrolPoint* DronePatrolWaypath::GetFreePoint() const {
    // Entries are dereferenced without a test because ValidateLoaded refuses unset ones.
    for (const engine::Ref<PatrolPoint>& point : _patrolPoints)
        if (point->IsFree) return point.Get();
    return nullptr;
}

PatrolPoint* DronePatrolWaypath::GetNextPlace(int currentPointId) const {
    if (_patrolPoints.empty()) return nullptr;
    // With four points, Id 1 leads to index 2, while Id 3 gives 4, which is past the end and wraps
    // to 0.
    const size_t next = size_t(currentPointId) + 1;
    return _patrolPoints[next < _patrolPoints.size() ? next : 0].Get();
}

void DronePatrolWaypath::FreeAllSpace() {
    for (const engine::Ref<PatrolPoint>& point : _patrolPoints)
        point->IsFree = true;
}

} // namespace game
