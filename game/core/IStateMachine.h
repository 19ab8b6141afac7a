#pragma once
// IStateMachine: states keyed by a type, entered one at a time.
//
// The key is always the type argument given to Register / Enter, never the run-time type of the
// state object: a state registered under an interface is reachable only through that interface.
#include <concepts>
#include <typeindex>

#include "game/core/IState.h"

namespace game {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;

    template <class TState>
        requires std::derived_from<TState, IState>
    void Enter() {
        EnterState(typeid(TState));
    }

    template <class TState>
        requires std::derived_from<TState, IState>
    void Register(TState* state) {
        RegisterState(typeid(TState), state);
    }

    // True while Dispose runs the current state's exit at teardown: exit steps that would start
    // new work on a scene being destroyed skip it.
    virtual bool IsDisposing() const = 0;

protected:
    virtual void EnterState(std::type_index key) = 0;
    virtual void RegisterState(std::type_index key, IState* state) = 0;
};

// The level-flow machine, as Bootstrap and the game states receive it.
class IGameStateMachine : public virtual IStateMachine {};

} // namespace game
