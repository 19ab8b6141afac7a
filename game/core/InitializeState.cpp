#include "game/core/InitializeState.h"

#include "game/core/WaitStartGameState.h"

namespace game {

InitializeState::InitializeState(IGameStateMachine* stateMachine, ICommander* commander, ICamera* camera,
                                 IGameSettings* gameSettings, IAnalyticsService* analyticsService,
                                 ITankUpgrader* tankUpgrader, ICommanderUpgrader* commanderUpgrader,
                                 ILoadingScreenPresenter* loadingScreen)
    : _stateMachine(stateMachine), _commander(commander), _camera(camera), _gameSettings(gameSettings),
      _analyticsService(analyticsService), _tankUpgrader(tankUpgrader), _commanderUpgrader(commanderUpgrader),
      _loadingScreen(loadingScreen) {}

void InitializeState::Enter() { EnterAsync().Forget(); }

engine::Task<> InitializeState::EnterAsync() {
    _analyticsService->SendGameStart();
    _commanderUpgrader->Initialize();
    _tankUpgrader->Initialize();
    co_await engine::Delay(200);
    _gameSettings->Load();
    _camera->SetTarget(_commander);
    _loadingScreen->Hide();
    _stateMachine->Enter<WaitStartGameState>();
}

} // namespace game
