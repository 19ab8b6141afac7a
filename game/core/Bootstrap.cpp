/*
 * Wires the level-flow states into their machine and starts the flow. Construct has to run before
 * OnStart, which uses the stored machine pointer and expects the loading state to be registered
 * already.
 */
#include "game/core/Bootstrap.h"

#include "engine/loop/Time.h"
#include "engine/platform/ProgressionAnalytics.h"
#include "game/core/InitializeState.h"
#include "game/core/LoadingGameState.h"
#include "game/core/WaitStartGameState.h"
#include "game/core/StartLevelState.h"

namespace game {

void Bootstrap::Construct(IGameStateMachine* gameStateMachine, LoadingGameState* loading, InitializeState* initialize,
                          WaitStartGameState* waitStart, StartLevelState* startLevel, PlayGameState* play,
                          ChangeLevelState* changeLevel, WaitCheckpointState* waitCheckpoint) {
    _gameStateMachine = gameStateMachine;
    // The key is deduced from each parameter's declared type, so the parameters stay concrete:
    // declared as IState*, all seven would be registered under the one key IState.
    _gameStateMachine->Register(loading);
    _gameStateMachine->Register(initialize);
    _gameStateMachine->Register(waitStart);
    _gameStateMachine->Register(startLevel);
    _gameStateMachine->Register(play);
    _gameStateMachine->Register(changeLevel);
    _gameStateMachine->Register(waitCheckpoint);
}

void Bootstrap::OnWake() {
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(0);
}

void Bootstrap::OnStart() {
    engine::platform::ProgressionAnalytics::Instance().Initialize();
    _gameStateMachine->Enter<LoadingGameState>();
}

} // namespace game
