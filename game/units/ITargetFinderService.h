#pragma once
#include <vector>

namespace game {

class ITarget;

// The per-team target registry the play state fills.
class ITargetFinderService {
public:
    virtual ~ITargetFinderService() = default;
    virtual void ClearAll() = 0;
    virtual void AddEnemyArmy(const std::vector<ITarget*>& targets) = 0;
    virtual void AddPlayerArmy(const std::vector<ITarget*>& targets) = 0;
};

} // namespace game
