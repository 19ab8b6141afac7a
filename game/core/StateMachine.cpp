/*
 * Looks up the requested state before touching the running one, then exits the old state, makes
 * the new one current, announces it through OnEntering and enters it. The per-frame Tick reaches a
 * state only through the IUpdateLoop pointer refreshed at the end of each switch.
 */
#include "game/core/StateMachine.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace game {

void StateMachine::RegisterState(std::type_index key, IState* state) {
    if (!state) throw engine::ArgumentNullError("state");
    if (_states.contains(key)) throw engine::InvalidOperationError("State already registered");
    _states.emplace(key, state);
}

void StateMachine::EnterState(std::type_index key) {
    auto it = _states.find(key);
    if (it == _states.end()) throw engine::InvalidOperationError("State not registered");
    if (_currentState) _currentState->Exit();
    // Set before Enter runs, so a state that switches again from inside its own Enter is the one
    // that gets exited.
    _currentState = it->second;
    OnEntering(*_currentState);
    _currentState->Enter();
    // Read afresh: a state that entered another from inside its own Enter left that one current.
    _updatableState = dynamic_cast<IUpdateLoop*>(_currentState);
}

void StateMachine::Tick() {
    if (_updatableState) _updatableState->Tick(0.0f);
}

void StateMachine::Dispose() {
    // Raised around Exit so that a state can tell teardown from an ordinary switch, as
    // WaitCheckpointState::Exit does.
    _disposing = true;
    if (_currentState) _currentState->Exit();
    _states.clear();
    _disposing = false;
}

} // namespace game

namespace game {

void GameStateMachine::OnEntering(IState& state) {
    std::string name = engine::DemangledName(typeid(state));
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    engine::Log::Info("state: {0}", name);
}

} // namespace game
