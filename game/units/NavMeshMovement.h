#pragma once
// NavMeshMovement: hands destinations to a navigation agent, which walks the unit round
// obstacles over the baked navmesh. Move(position) resumes the agent toward the position; Stop
// halts it. MoveToPoint, Rotation and Speed are not supported and throw.
#include <stdexcept>

#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "game/units/Movement.h"

namespace game {

class NavMeshMovement : public Movement {
public:
    static void Reflect(engine::TypeBuilder<NavMeshMovement>& t);

    // The length of the rigid body's velocity (0 without one).
    float Velocity() const override;
    float Speed() const override { throw std::logic_error("The method or operation is not implemented."); }
    // Throws InvalidOperationError "speed can't be low zero" for a negative speed; else sets the
    // agent's speed too.
    void ChangeSpeed(float speed) override;
    void MoveToPoint(engine::Transform&, float, std::function<void()>) override {
        throw std::logic_error("The method or operation is not implemented.");
    }
    // It has no move to a point.
    bool IsMovingToPoint() const override { return false; }
    void Move(engine::Vector3 position) override;
    void Rotation(engine::Vector3) override {
        throw std::logic_error("The method or operation is not implemented.");
    }
    void Stop() override;

    float ConfiguredSpeed() const { return _speed; }

protected:
    void OnWake() override { ChangeSpeed(_speed); }

private:
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::NavAgent> _navMeshAgent;
    float _speed = 0;
};

} // namespace game
