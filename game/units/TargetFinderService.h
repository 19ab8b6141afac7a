#pragma once
// TargetFinderService: the per-team target registry. The play state clears it and registers both
// teams each time play begins; attack zones query it every 0.2 s. It keeps a Ref per target, so a
// unit destroyed while still listed reads as gone and is skipped like a dead one. Dead targets
// stay listed and are skipped by the alive test.
//
// Made by the container, once per scene; the constructor publishes it as Instance for the scene
// components the container does not build (attack zones), and the destructor withdraws it.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "game/units/ITargetFinderService.h"

namespace game {

class TargetFinderService : public ITargetFinderService {
public:
    using Contracts = engine::di::Contracts<ITargetFinderService>;
    TargetFinderService();
    ~TargetFinderService() override;
    TargetFinderService(const TargetFinderService&) = delete;
    TargetFinderService& operator=(const TargetFinderService&) = delete;

    // The live registry of the current scene, or null.
    static TargetFinderService* Instance();

    void AddEnemyArmy(const std::vector<ITarget*>& targets) override;
    void AddPlayerArmy(const std::vector<ITarget*>& targets) override;
    std::vector<ITarget*> FindAllUnitsInRadius(float explosionRange, engine::Vector3 position,
                                               TeamIndex teamIndex) override;
    bool FindEnemyInDetectRadius(engine::Vector3 position, float radius, TeamIndex teamIndex) override;
    engine::Vector3 GetNearestEnemyPosition(engine::Vector3 position, TeamIndex teamIndex) override;
    ITarget* GetNearestAliveEnemyInRadius(engine::Vector3 position, float radius,
                                          TeamIndex teamIndex) override;
    void ClearAll() override;

    // The registered list of a team (gone entries included), or null when it has none.
    const std::vector<engine::Ref<ITarget>>* Units(TeamIndex teamIndex) const;

private:
    using List = std::vector<engine::Ref<ITarget>>;
    void Add(TeamIndex teamIndex, const std::vector<ITarget*>& targets);
    ITarget* Nearest(const List& list, const engine::Vector3& position, float radiusSquared,
                     bool lowPriority) const;

    std::array<std::optional<List>, 2> _unitsMap;
    bool _hasUnits = false;
};

} // namespace game
