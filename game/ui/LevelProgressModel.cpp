/*
 * Follows the current level segment and turns the tank's distance from its base into a progress
 * value. Each environment change drops the handlers on the former segment's squads and flagpole,
 * measures the new segment and subscribes to its parts. Dispose undoes both the spawner
 * subscription and those handlers.
 */
#include "game/ui/LevelProgressModel.h"

#include "engine/scene/Transform.h"
#include "game/economy/MilitaryBase.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"

namespace game {

namespace {
float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}
} // namespace

LevelProgressModel::LevelProgressModel(IEnvironmentSpawner* environmentSpawner,
                                       game::BlueArmyTank* blueArmyTank)
    : _environmentSpawner(environmentSpawner), _blueArmyTank(blueArmyTank) {
    // This only subscribes; squads and flagpole are hooked up when Changed is raised.
    _environmentSpawner->Changed().Add(this, &LevelProgressModel::OnEnvironmentChanged);
}

void LevelProgressModel::Dispose() {
    _environmentSpawner->Changed().Remove(this, &LevelProgressModel::OnEnvironmentChanged);
    Unfollow();
}

GameEnvironment* LevelProgressModel::CurrentEnvironment() const {
    return _environmentSpawner->CurrentEnvironment();
}

float LevelProgressModel::Distance() const {
    return SquaredDistance(_blueArmyTank->GetTransform().Position(),
                           CurrentEnvironment()->MilitaryBase().GetTransform().Position());
}

float LevelProgressModel::ProgressPercentage() const {
    // A segment that starts at its base has no way to go: the bar stays at its start.
    if (!(_maxDistance > 0.0f)) return 0.0f;
    // Both distances are squared, so progress is not linear in metres: with the start 10 from the
    // base and the tank 5 from it, this gives 1 - 25/100 = 0.75. The result is not clamped, and a
    // tank farther away than the start gives a negative value.
    return 1.0f - Distance() / _maxDistance;
}

void LevelProgressModel::OnEnvironmentChanged() {
    // Must come before the new squads are added, because it empties _squads and would otherwise
    // drop them too.
    Unfollow();
    GameEnvironment& environment = *CurrentEnvironment();
    _maxDistance = SquaredDistance(environment.StartPoint().Position(),
                                   environment.MilitaryBase().GetTransform().Position());
    for (RedArmySquad* squad : environment.RedArmy().Squads()) {
        squad->Destroyed.Add(this, &LevelProgressModel::OnSquadDestroyed);
        _squads.emplace_back(squad);
    }
    _flagpole = &environment.MilitaryBase().Flagpole();
    _flagpole->Raised.Add(this, &LevelProgressModel::OnFlagRaised);
    // Raised last, so a listener that reads the progress already gets the new segment's
    // _maxDistance.
    EnvironmentChanged.Raise();
}

void LevelProgressModel::Unfollow() {
    // Squads may be gone by now, so each reference is tested before its handler is removed.
    for (const auto& squad : _squads)
        if (RedArmySquad* s = squad.Get()) s->Destroyed.Remove(this, &LevelProgressModel::OnSquadDestroyed);
    _squads.clear();
    if (Flagpole* flagpole = _flagpole.Get())
        flagpole->Raised.Remove(this, &LevelProgressModel::OnFlagRaised);
    _flagpole.Reset();
}

} // namespace game
