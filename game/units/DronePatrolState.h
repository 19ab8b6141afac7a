#pragma once
// DronePatrolState: the drone hovers at a patrol point around the tank, SecondsBeforeSwitchPosition
// at each, until its tank's zone holds a live target.
//
// Entering claims the route's first free point (the stay counts from the claim, travel included);
// leaving frees the point held, whoever claimed it, and keeps it as the held point. After the stay
// the drone frees the point and moves on to the next one by Id without claiming it.
//
// With every point taken the drone holds none: it hovers where it is, never reading a missing
// point, asks the route for a free point at every tick and claims the first that frees, and still
// leaves for a live target.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/IState.h"
#include "game/core/IStateMachine.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/AttackZone.h"
#include "game/units/DronePatrolWaypath.h"
#include "game/units/Movement.h"
#include "game/units/PatrolPoint.h"

namespace game {

class DronePatrolState : public IState, public IUpdateLoop {
public:
    static constexpr float SecondsBeforeSwitchPosition = 3.0f;
    // Degrees per second the body turns toward the point it flies to.
    static constexpr float TurnSpeed = 180.0f;

    // The machine, the movement and the body belong to the drone, which owns this state; the
    // route and the zone are the tank's.
    DronePatrolState(IStateMachine& stateMachine, Movement& movement, engine::Transform& transform,
                     engine::Ref<DronePatrolWaypath> waypath, engine::Ref<AttackZone> attackZone);

    void Enter() override;
    void Exit() override;
    // Reads the frame time itself (the argument is not used).
    void Tick(float deltaTime) override;

    // The point held, if any.
    PatrolPoint* HeldPoint() const { return _patrolPoint.Get(); }

private:
    // Takes the route's first free point, if there is one.
    void Claim();

    IStateMachine& _stateMachine;
    Movement& _movement;
    engine::Transform& _transform;
    engine::Ref<DronePatrolWaypath> _waypath;
    engine::Ref<AttackZone> _attackZone;
    float _waitTime = 0;
    engine::Ref<PatrolPoint> _patrolPoint;
};

} // namespace game
