#pragma once
// DroneAttackState: the drone hovers where it stopped, turns its body toward its tank's live
// target on the ground plane by at most RotationSpeed degrees per tick and fires whenever its
// weapon is ready. It does not follow a target that moves away; without a live target it patrols
// again.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/AttackZone.h"
#include "game/units/Weapon.h"

namespace game {

class DroneAttackState : public IState, public IUpdateLoop {
public:
    static constexpr float RotationSpeed = 4.0f;

    // The machine, the weapon and the body belong to the drone, which owns this state; the zone
    // is the tank's.
    DroneAttackState(IStateMachine& stateMachine, engine::Ref<AttackZone> attackZone, Weapon& weapon,
                     engine::Transform& transform);

    void Enter() override {}
    void Exit() override {}
    void Tick(float deltaTime) override;

private:
    IStateMachine& _stateMachine;
    engine::Ref<AttackZone> _attackZone;
    Weapon& _weapon;
    engine::Transform& _transform;
};

} // namespace game
