#pragma once
// StateMachine: holds states keyed by their registration type and runs one at a time; entering a
// state exits the current one first. It does not own the states.
//
// Failures leave the machine as it was: an unregistered Enter keeps the current state running,
// a duplicate Register keeps the first registration.
#include <typeindex>
#include <unordered_map>

#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"

namespace game {

class StateMachine : public virtual IStateMachine {
public:
    StateMachine() = default;
    ~StateMachine() override = default;

    // Ticks the current state with a delta of 0 when it is an IUpdateLoop (the state reads the
    // frame time itself).
    void Tick();
    // Exits the current state, if any, and forgets every registration.
    void Dispose();

    IState* CurrentState() const { return _currentState; }
    bool IsDisposing() const override { return _disposing; }

protected:
    void EnterState(std::type_index key) override;
    // Called with the state about to be entered, after the previous one exited.
    virtual void OnEntering(IState& state) { (void)state; }
    void RegisterState(std::type_index key, IState* state) override;

private:
    std::unordered_map<std::type_index, IState*> _states;
    IState* _currentState = nullptr;
    IUpdateLoop* _updatableState = nullptr;
    bool _disposing = false;
};

// The level-flow machine; the container disposes it with the scene, so the running state exits.
class GameStateMachine : public StateMachine, public IGameStateMachine, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<IGameStateMachine, IStateMachine, engine::di::IDisposable>;
    void Dispose() override { StateMachine::Dispose(); }

protected:
    // One log line per level-flow change: "state: LoadingGameState".
    void OnEntering(IState& state) override;
};

} // namespace game
