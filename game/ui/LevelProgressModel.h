#pragma once
// LevelProgressModel: how far the player's tank has come toward the current segment's military
// base. At each segment change (the spawner's Changed) it takes the squared distance from the
// segment's start point to its base as the whole way, follows the destruction of the segment's
// squads and the raising of its base's flag, and raises EnvironmentChanged; it lets go of the
// previous segment's squads and flag then, and of everything at Dispose.
//
// ProgressPercentage is 1 - d^2 / D^2 of squared distances (halfway along a straight way reads
// 0.75); it is negative while the tank is farther from the base than the start point is, and 0
// for a segment whose start point is its base, so no infinity or NaN ever comes of it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"

namespace game {

class BlueArmyTank;
class Flagpole;
class GameEnvironment;
class IEnvironmentSpawner;
class RedArmySquad;

class LevelProgressModel : public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<engine::di::IDisposable>;
    using Inject = engine::di::Inject<IEnvironmentSpawner*, game::BlueArmyTank*>;
    LevelProgressModel(IEnvironmentSpawner* environmentSpawner, game::BlueArmyTank* blueArmyTank);
    void Dispose() override;

    GameEnvironment* CurrentEnvironment() const;
    game::BlueArmyTank& BlueArmyTank() const { return *_blueArmyTank; }
    // The squared distance from the tank to the current segment's base.
    float Distance() const;
    float ProgressPercentage() const;

    engine::Event<> EnvironmentChanged;
    engine::Event<RedArmySquad*> SquadDestroyed;
    engine::Event<> FlagRaised;

private:
    void OnEnvironmentChanged();
    void OnSquadDestroyed(RedArmySquad* squad) { SquadDestroyed.Raise(squad); }
    void OnFlagRaised() { FlagRaised.Raise(); }
    void Unfollow();

    IEnvironmentSpawner* _environmentSpawner;
    game::BlueArmyTank* _blueArmyTank;
    float _maxDistance = 0;
    std::vector<engine::Ref<RedArmySquad>> _squads;
    engine::Ref<Flagpole> _flagpole;
};

} // namespace game
