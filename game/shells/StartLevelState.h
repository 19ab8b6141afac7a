#pragma once
// Stand-ins for the level-flow states after the start button, until they are built on the real
// units:
// start-level enters play on the next frame and the other three do nothing.
#include "engine/loop/Task.h"
#include "engine/di/Contracts.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"

namespace game {

class StartLevelState : public IState {
public:
    using Inject = engine::di::Inject<IGameStateMachine*>;
    explicit StartLevelState(IGameStateMachine* stateMachine) : _stateMachine(stateMachine) {}
    void Enter() override;
    void Exit() override {}

private:
    engine::Task<> EnterAsync();
    IGameStateMachine* _stateMachine;
};

class PlayGameState : public IState {
public:
    void Enter() override {}
    void Exit() override {}
};

class ChangeLevelState : public IState {
public:
    void Enter() override {}
    void Exit() override {}
};

class WaitCheckpointState : public IState {
public:
    void Enter() override {}
    void Exit() override {}
};

} // namespace game
