/*
 * Holds the authored parts of one segment and passes the frame and physics ticks on to its red
 * army. The load check lets the accessors dereference their parts without testing them. The
 * spawner ticks the current segment, stacks segments by their length and calls Destroy on old
 * ones.
 */
#include "game/world/GameEnvironment.h"

#include "engine/scene/Component.h"
#include "game/world/LoadChecks.h"

namespace game {

void GameEnvironment::Reflect(engine::TypeBuilder<GameEnvironment>& t) {
    t.Field("_id", &GameEnvironment::_id)
        .Field("_lenght", &GameEnvironment::_lenght)
        .Field("_militaryBase", &GameEnvironment::_militaryBase)
        .Field("_redArmy", &GameEnvironment::_redArmy)
        .Field("_tankWaypath", &GameEnvironment::_tankWaypath)
        .Field("_nextLevelRockWall", &GameEnvironment::_nextLevelRockWall)
        .Field("_currentLevelRockWall", &GameEnvironment::_currentLevelRockWall)
        .Field("_tankRespawnPoint", &GameEnvironment::_tankRespawnPoint)
        .Field("_startPoint", &GameEnvironment::_startPoint)
        .OnLoaded(&GameEnvironment::ValidateLoaded);
}

// The id is not checked here, because its range and uniqueness depend on the full template list,
// which EnvironmentFactory::CheckIds examines. The length test is written as a negation so that
// NaN is rejected too.
void GameEnvironment::ValidateLoaded() {
    // The level flow reads every part of every segment; a missing one would fail mid-level.
    auto required = [this](bool set, const char* field) {
        if (!set) FailLoadCheck(*this, field, "the segment part is not set");
    };
    required(bool(_militaryBase), "_militaryBase");
    required(bool(_redArmy), "_redArmy");
    required(bool(_tankWaypath), "_tankWaypath");
    required(bool(_nextLevelRockWall), "_nextLevelRockWall");
    required(bool(_currentLevelRockWall), "_currentLevelRockWall");
    required(bool(_tankRespawnPoint), "_tankRespawnPoint");
    required(bool(_startPoint), "_startPoint");
    // Segments are laid end to end by their lengths: a segment of no length would overlap the next.
    if (!(_lenght > 0)) FailLoadCheck(*this, "_lenght", "a segment needs a length above 0");
}

void GameEnvironment::Tick(float deltaTime) {
    // The army can be gone while the segment still exists, so it is looked up on each tick. The
    // game:: prefix is needed because the RedArmy accessor hides the type's name inside this
    // class.
    if (game::RedArmy* army = _redArmy.Get()) army->Tick(deltaTime);
}

void GameEnvironment::FixedTick() {
    if (game::RedArmy* army = _redArmy.Get()) army->FixedTick();
}

// The engine:: qualifier picks the free function; a bare Destroy would find this method.
void GameEnvironment::Destroy() { engine::Destroy(GetSceneObject()); }

} // namespace game
