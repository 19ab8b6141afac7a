#pragma once
// DroneMovementToTargetState: the drone flies at its tank's live target, turning toward it, until
// its body is within _attackDistance of the target's aim point, then attacks; without a live
// target it patrols again.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/AttackZone.h"
#include "game/units/Movement.h"

namespace game {

class DroneMovementToTargetState : public IState, public IUpdateLoop {
public:
    static constexpr float AttackDistance = 25.0f;

    // The machine, the movement and the body belong to the drone, which owns this state; the zone
    // is the tank's.
    DroneMovementToTargetState(IStateMachine& stateMachine, Movement& movement, engine::Transform& transform,
                               engine::Ref<AttackZone> attackZone);

    void Enter() override {}
    void Exit() override {}
    void Tick(float deltaTime) override;

private:
    IStateMachine& _stateMachine;
    Movement& _movement;
    engine::Transform& _transform;
    engine::Ref<AttackZone> _attackZone;
};

} // namespace game
