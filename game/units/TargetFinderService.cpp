/*
 * Keeps one optional list of targets per team and answers distance questions about it by a linear
 * scan. A team is registered once and stays until ClearAll, which has to come before the next
 * registration. Distances are compared squared and on the ground plane, so height never matters.
 * Only the nearest-alive query tests for life and priority; the others consider every listed
 * target that still exists.
 */
#include "game/units/TargetFinderService.h"

#include <limits>

#include "engine/core/Errors.h"
#include "game/units/ITarget.h"

namespace game {

namespace {
TargetFinderService* g_instance = nullptr;

// Points (0, 5, 0) and (3, 0, 4) give 25, so callers compare with a squared radius and need no
// square root.
float GroundDistanceSquared(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

const char* TeamName(TeamIndex team) {
    return team == TeamIndex::Player ? "Player" : "Enemy";
}
} // namespace

TargetFinderService::TargetFinderService() {
    g_instance = this;
}

TargetFinderService::~TargetFinderService() {
    // A newer registry may already have replaced this one; the test keeps a late destructor from
    // clearing it.
    if (g_instance == this) g_instance = nullptr;
}

TargetFinderService* TargetFinderService::Instance() {
    return g_instance;
}

void TargetFinderService::Add(TeamIndex teamIndex, const std::vector<ITarget*>& targets) {
    std::optional<List>& slot = _unitsMap[size_t(teamIndex)];
    // A filled slot is refused rather than merged or replaced. An empty list fills the slot too,
    // so registering that team again also throws.
    if (slot)
        throw engine::ArgumentError(std::string("An item with the same key has already been added. Key: ") +
                                    TeamName(teamIndex));
    slot.emplace(targets.begin(), targets.end());
    _hasUnits = true;
}

void TargetFinderService::AddEnemyArmy(const std::vector<ITarget*>& targets) {
    Add(TeamIndex::Enemy, targets);
}
void TargetFinderService::AddPlayerArmy(const std::vector<ITarget*>& targets) {
    Add(TeamIndex::Player, targets);
}

void TargetFinderService::ClearAll() {
    for (auto& slot : _unitsMap)
        slot.reset();
    _hasUnits = false;
}

const std::vector<engine::Ref<ITarget>>* TargetFinderService::Units(TeamIndex teamIndex) const {
    const std::optional<List>& slot = _unitsMap[size_t(teamIndex)];
    return slot ? &*slot : nullptr;
}

// The edge is excluded: with a range of 5, a target exactly 5 away is left out. Dead targets still
// listed are returned, so a caller that wants live ones must test them. A team without a list
// gives an empty result.
std::vector<ITarget*> TargetFinderService::FindAllUnitsInRadius(float explosionRange,
                                                                engine::Vector3 position,
                                                                TeamIndex teamIndex) {
    std::vector<ITarget*> found;
    const List* list = Units(teamIndex);
    if (!list) return found;
    const float r2 = explosionRange * explosionRange;
    for (const auto& ref : *list)
        if (ITarget* t = ref.Get(); t && GroundDistanceSquared(position, t->AimTransform().Position()) < r2)
            found.push_back(t);
    return found;
}

bool TargetFinderService::FindEnemyInDetectRadius(engine::Vector3 position, float radius,
                                                  TeamIndex teamIndex) {
    const List* list = Units(teamIndex);
    if (!list) return false;
    const float r2 = radius * radius;
    for (const auto& ref : *list)
        if (ITarget* t = ref.Get(); t && GroundDistanceSquared(position, t->AimTransform().Position()) < r2)
            return true;
    return false;
}

// Returns the given position itself when the team has no list or no remaining target, so that
// result can mean nothing was found.
engine::Vector3 TargetFinderService::GetNearestEnemyPosition(engine::Vector3 position, TeamIndex teamIndex) {
    const List* list = Units(teamIndex);
    engine::Vector3 best = position;
    if (!list) return best;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& ref : *list) {
        ITarget* t = ref.Get();
        if (!t) continue;
        const engine::Vector3 p = t->AimTransform().Position();
        const float d = GroundDistanceSquared(position, p);
        if (d < bestD) {
            bestD = d;
            best = p;
        }
    }
    return best;
}

ITarget* TargetFinderService::Nearest(const List& list, const engine::Vector3& position, float radiusSquared,
                                      bool lowPriority) const {
    ITarget* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const auto& ref : list) {
        ITarget* t = ref.Get();
        // Each call looks at one priority class only, which lets the caller rank the classes
        // before distance.
        if (!t || !t->IsAlive() || t->IsLowPriority() != lowPriority) continue;
        const float d = GroundDistanceSquared(position, t->AimTransform().Position());
        // On the circle counts as inside; equal distances keep the earlier target.
        if (d <= radiusSquared && d < bestD) {
            bestD = d;
            best = t;
        }
    }
    return best;
}

ITarget* TargetFinderService::GetNearestAliveEnemyInRadius(engine::Vector3 position, float radius,
                                                           TeamIndex teamIndex) {
    if (!_hasUnits) return nullptr;
    const List* list = Units(teamIndex);
    if (!list) return nullptr;
    const float r2 = radius * radius;
    // Low-priority targets are considered only when no ordinary one is in range: within radius 10,
    // an ordinary target 9 away wins over a low-priority one 2 away.
    if (ITarget* t = Nearest(*list, position, r2, false)) return t;
    return Nearest(*list, position, r2, true);
}

} // namespace game
