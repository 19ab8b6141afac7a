#pragma once
// RigidBody: makes its object and the colliders under it (down to the next RigidBody) one
// simulated body in the scene's PhysicsWorld.
//
// Rules:
// - Dynamic bodies are moved by the simulation: after each fixed step their pose is written to
//   the transform. Kinematic bodies are moved only by the game (transform writes, MovePosition,
//   MoveRotation) and push dynamic bodies without being pushed.
// - Writing the transform teleports the body at the next fixed step (velocity is kept).
//   MovePosition/MoveRotation move it at the next step as motion (a kinematic body gets the
//   velocity that motion implies, so what it pushes reacts accordingly).
// - The centre of mass is the object's origin; inertia comes from the bounds of its colliders.
// - Properties may be set before the body is in a world; they apply when it registers.
// - Continuous collision is always on for dynamic bodies: a body that moves more than half its
//   smallest extent in one step is swept, so it cannot tunnel through thin walls.
// Units: metres, seconds, kilograms; angular values in radians per second.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class TypeBuilder;

struct BodySlot;

enum class ForceMode {
    Force,          // continuous, mass-dependent: newtons over the next step
    Acceleration,   // continuous, ignores mass
    Impulse,        // instant, mass-dependent: newton-seconds
    VelocityChange, // instant, ignores mass
};

// Axes the simulation may not move or turn the body along; combine with |.
enum class BodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return BodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints c) {
    return (uint32_t(set) & uint32_t(c)) != 0;
}

class RigidBody : public Component {
public:
    RigidBody() = default;
    // Content fields: Mass, Drag, AngularDrag, UseGravity, IsKinematic, Constraints (a list of
    // BodyConstraints names, combined). Out-of-range values are clamped as an editor would.
    static void Reflect(TypeBuilder<RigidBody>& t);
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    float Mass() const { return _mass; }
    // Must be above 0 (ArgumentError otherwise).
    void SetMass(float mass);
    // Linear drag: the velocity is scaled by 1 / (1 + drag * dt) each step. Default 0.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    // Angular drag, the same law on angular velocity. Default 0.05.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _kinematic; }
    void SetIsKinematic(bool kinematic);
    BodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(BodyConstraints constraints);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    // Ignored on kinematic bodies, as Bullet and players expect.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The pose the body has in the simulation (equal to the transform after each step).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Moves the body to this pose during the next fixed step; the last call before the step wins.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The body is asleep (at rest, not simulated until something touches or moves it).
    bool IsSleeping() const;
    void WakeUp();

    bool IsInWorld() const { return _slot != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;
    void ApplySettings();
    void ApplyForce(const Vector3& force, const Vector3& arm, ForceMode mode);
    void ValidateLoaded();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    BodyConstraints _constraints = BodyConstraints::None;
    Vector3 _velocity{0, 0, 0};                   // while not in a world
    Vector3 _angularVelocity{0, 0, 0};            // while not in a world
    std::vector<BodyConstraints> _constraintList; // as content writes it
    BodySlot* _slot = nullptr;
};

} // namespace engine
