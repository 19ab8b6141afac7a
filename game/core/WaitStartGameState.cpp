#include "game/core/WaitStartGameState.h"

#include "game/core/StartLevelState.h"

namespace game {

WaitStartGameState::WaitStartGameState(IGameStateMachine* stateMachine, IUiRoot* viewport)
    : _stateMachine(stateMachine), _viewport(viewport) {}

void WaitStartGameState::Enter() {
    _viewport->StartWindow().Open();
    _viewport->StartWindow().StartGameButtonClicked().Add(this, &WaitStartGameState::OnStartGameButtonClicked);
}

void WaitStartGameState::Exit() {
    // Hiding destroys the start window at the end of the frame, so it is still there to unsubscribe.
    _viewport->StartWindow().Hide();
    _viewport->UpgradeWindow().Hide();
    _viewport->StartWindow().StartGameButtonClicked().Remove(this, &WaitStartGameState::OnStartGameButtonClicked);
}

void WaitStartGameState::OnStartGameButtonClicked() { _stateMachine->Enter<StartLevelState>(); }

} // namespace game
