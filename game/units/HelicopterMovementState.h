#pragma once
// HelicopterMovementState: the helicopter flies its route and stops for the first live target of
// its own zone. Each frame: at the route's end it stops and idles; otherwise the cursor moves on
// when in reach, a live target stops it and starts the attack, and with none it flies on toward
// the current point.
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"

namespace engine {
class Transform;
}

namespace game {

class AttackZone;
class Movement;
class Waypath;

class HelicopterMovementState : public IState, public IUpdateLoop {
public:
    HelicopterMovementState(IStateMachine& stateMachine, Movement& movement, Waypath& waypath,
                            engine::Transform& transform, AttackZone& attackZone);
    void Enter() override {}
    void Exit() override {}
    void Tick(float deltaTime) override;

private:
    IStateMachine& _stateMachine;
    Movement& _movement;
    Waypath& _waypath;
    engine::Transform& _transform;
    AttackZone& _attackZone;
    float _rotationSpeed = 4;
};

} // namespace game
