/*
 * Runs the start-up steps one after another, each inside RunStep, so a failed one costs only its
 * own effect. The 200 ms wait splits them: analytics and upgraders before it, settings, camera and
 * loading screen after it.
 */
#include "game/core/InitializeState.h"

#include "engine/core/Log.h"
#include "game/core/WaitStartGameState.h"

namespace game {

InitializeState::InitializeState(IGameStateMachine* stateMachine, ICommander* commander, ICamera* camera,
                                 IGameSettings* gameSettings, IAnalyticsService* analyticsService,
                                 ITankUpgrader* tankUpgrader, ICommanderUpgrader* commanderUpgrader,
                                 ILoadingScreenPresenter* loadingScreen)
    : _stateMachine(stateMachine), _commander(commander), _camera(camera), _gameSettings(gameSettings),
      _analyticsService(analyticsService), _tankUpgrader(tankUpgrader), _commanderUpgrader(commanderUpgrader),
      _loadingScreen(loadingScreen) {}

// Does not wait for the steps to finish: Forget lets the task run on by itself, and the machine
// stays in this state until EnterAsync enters the next one.
void InitializeState::Enter() { EnterAsync().Forget(); }

void InitializeState::RunStep(const char* step, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        engine::Log::Error("InitializeState: {0} failed: {1}; going on with the next step", step, e.what());
    }
}

engine::Task<> InitializeState::EnterAsync() {
    RunStep("the game-start analytics", [this] { _analyticsService->SendGameStart(); });
    RunStep("the commander's upgrader", [this] { _commanderUpgrader->Initialize(); });
    RunStep("the tank's upgrader", [this] { _tankUpgrader->Initialize(); });
    co_await engine::Delay(200);
    RunStep("loading the settings", [this] { _gameSettings->Load(); });
    RunStep("the camera's target", [this] { _camera->SetTarget(_commander); });
    RunStep("hiding the loading screen", [this] { _loadingScreen->Hide(); });
    // Outside RunStep: the flow moves on whichever steps failed, and an exception from the next
    // state's Enter is not logged here as a failed step.
    _stateMachine->Enter<WaitStartGameState>();
}

} // namespace game
