#pragma once

namespace game {

// One state of a state machine: entered and exited one at a time by its machine.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

} // namespace game
