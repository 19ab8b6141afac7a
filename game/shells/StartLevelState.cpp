/*
 * Moves on to play from a detached task, so Enter has returned before the state machine is asked
 * to switch.
 */
#include "game/shells/StartLevelState.h"

namespace game {

void StartLevelState::Enter() { EnterAsync().Forget(); }

engine::Task<> StartLevelState::EnterAsync() {
    co_await engine::NextFrame();
    _stateMachine->Enter<PlayGameState>();
}

} // namespace game
