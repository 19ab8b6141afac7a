#pragma once
// InitializeState: applies what was loaded (upgrade levels, then after 200 ms of game time the
// settings), gives the camera its follow target, takes the loading screen away and enters the
// wait-start state. A step that throws is logged as an error naming it and the others still run,
// so a bad saved level or a broken part never leaves the loading screen up on every launch.
#include <functional>

#include "engine/loop/Task.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/IGameSettings.h"
#include "engine/di/Contracts.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/economy/IUpgraders.h"
#include "game/ui/ILoadingScreenPresenter.h"
#include "game/units/ICommander.h"
#include "game/world/ICamera.h"

namespace game {

class InitializeState : public IState {
public:
    using Inject = engine::di::Inject<IGameStateMachine*, ICommander*, ICamera*, IGameSettings*, IAnalyticsService*, ITankUpgrader*, ICommanderUpgrader*, ILoadingScreenPresenter*>;
    InitializeState(IGameStateMachine* stateMachine, ICommander* commander, ICamera* camera, IGameSettings* gameSettings,
                    IAnalyticsService* analyticsService, ITankUpgrader* tankUpgrader,
                    ICommanderUpgrader* commanderUpgrader, ILoadingScreenPresenter* loadingScreen);

    void Enter() override;
    void Exit() override {}

private:
    engine::Task<> EnterAsync();
    static void RunStep(const char* step, const std::function<void()>& run);

    IGameStateMachine* _stateMachine;
    ICommander* _commander;
    ICamera* _camera;
    IGameSettings* _gameSettings;
    IAnalyticsService* _analyticsService;
    ITankUpgrader* _tankUpgrader;
    ICommanderUpgrader* _commanderUpgrader;
    ILoadingScreenPresenter* _loadingScreen;
};

} // namespace game
