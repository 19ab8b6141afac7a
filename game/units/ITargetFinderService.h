#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/units/TeamIndex.h"

namespace game {

class ITarget;

// The per-team target registry the play state fills, and its nearest-target queries. Distances
// are on the ground plane: heights are ignored.
class ITargetFinderService {
public:
    virtual ~ITargetFinderService() = default;
    // Registers a team's list; a team that already has one is refused (ArgumentError): clear first.
    virtual void AddEnemyArmy(const std::vector<ITarget*>& targets) = 0;
    virtual void AddPlayerArmy(const std::vector<ITarget*>& targets) = 0;
    // Every target of the team, alive or not, strictly inside the radius, in registry order.
    virtual std::vector<ITarget*> FindAllUnitsInRadius(float explosionRange, engine::Vector3 position,
                                                       TeamIndex teamIndex) = 0;
    // Whether any target of the team, alive or not, lies strictly inside the radius.
    virtual bool FindEnemyInDetectRadius(engine::Vector3 position, float radius, TeamIndex teamIndex) = 0;
    // The aim position of the team's nearest target, alive or not; the first wins ties. A team
    // with no target answers `position` itself.
    virtual engine::Vector3 GetNearestEnemyPosition(engine::Vector3 position, TeamIndex teamIndex) = 0;
    // The nearest live target within the radius (the circle included); low-priority targets only
    // when no other live target is in range. Null when there is none.
    virtual ITarget* GetNearestAliveEnemyInRadius(engine::Vector3 position, float radius,
                                                  TeamIndex teamIndex) = 0;
    virtual void ClearAll() = 0;
};

} // namespace game
