#pragma once
// WaitStartGameState: shows the start window and waits for its start button; on exit the start
// window (for good) and the upgrade window are hidden.
#include "engine/di/Contracts.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/ui/IUiRoot.h"

namespace game {

class WaitStartGameState : public IState {
public:
    using Inject = engine::di::Inject<IGameStateMachine*, IUiRoot*>;
    WaitStartGameState(IGameStateMachine* stateMachine, IUiRoot* viewport);

    void Enter() override;
    void Exit() override;

private:
    void OnStartGameButtonClicked();

    IGameStateMachine* _stateMachine;
    IUiRoot* _viewport;
};

} // namespace game
