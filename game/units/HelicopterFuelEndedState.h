#pragma once
// HelicopterFuelEndedState: out of fuel, the helicopter flies the rest of its route home without
// looking at targets, then stops and idles.
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"

namespace engine {
class Transform;
}

namespace game {

class Movement;
class Waypath;

class HelicopterFuelEndedState : public IState, public IUpdateLoop {
public:
    HelicopterFuelEndedState(IStateMachine& stateMachine, Movement& movement, Waypath& waypath,
                             engine::Transform& transform);
    void Enter() override {}
    void Exit() override {}
    void Tick(float deltaTime) override;

private:
    IStateMachine& _stateMachine;
    Movement& _movement;
    Waypath& _waypath;
    engine::Transform& _transform;
    float _rotationSpeed = 4;
};

} // namespace game
