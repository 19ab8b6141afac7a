/*
 * Steers a unit by passing destinations and speed to its navigation agent, while the speed of
 * travel is read from the rigid body.
 */
#include "game/units/NavMeshMovement.h"

#include "engine/core/Errors.h"

namespace game {

void NavMeshMovement::Reflect(engine::TypeBuilder<NavMeshMovement>& t) {
    t.Field("_rigidbody", &NavMeshMovement::_rigidbody)
        .Field("_navMeshAgent", &NavMeshMovement::_navMeshAgent)
        .Field("_speed", &NavMeshMovement::_speed, engine::AtLeast(0));
}

float NavMeshMovement::Velocity() const {
    const engine::RigidBody* body = _rigidbody.Get();
    return body ? glm::length(body->Velocity()) : 0.0f;
}

void NavMeshMovement::ChangeSpeed(float speed) {
    if (speed < 0) throw engine::InvalidOperationError("speed can't be low zero");
    _speed = speed;
    // OnWake comes through here too, so the agent starts with the speed from the content; without
    // an agent only the field changes.
    if (engine::NavAgent* agent = _navMeshAgent.Get()) agent->SetSpeed(speed);
}

void NavMeshMovement::Move(engine::Vector3 position) {
    engine::NavAgent& agent = *_navMeshAgent;
    agent.SetIsStopped(false);
    agent.SetDestination(position);
    // Arrival does not clear this flag here; it stays true until Stop.
    SetIsMoving(true);
}

void NavMeshMovement::Stop() {
    _navMeshAgent->SetIsStopped(true);
    SetIsMoving(false);
}

} // namespace game
