#pragma once
// HelicopterAttackState: the helicopter hovers where the movement state stopped it and fires at
// the live target of its zone, its body turning toward the target by at most 4 degrees a frame;
// with no live target left it goes back to its route.
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"

namespace engine {
class Transform;
}

namespace game {

class AttackZone;
class Weapon;

class HelicopterAttackState : public IState, public IUpdateLoop {
public:
    HelicopterAttackState(IStateMachine& stateMachine, AttackZone& attackZone, Weapon& weapon,
                          engine::Transform& transform);
    void Enter() override {}
    void Exit() override {}
    void Tick(float deltaTime) override;

private:
    IStateMachine& _stateMachine;
    AttackZone& _attackZone;
    Weapon& _weapon;
    engine::Transform& _transform;
    float _rotationSpeed = 4;
};

} // namespace game
