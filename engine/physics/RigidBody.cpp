/*
 * Holds a body's settings and passes motion requests on to the Bullet body in its slot. Without a
 * slot, velocities are kept in fields, pose moves go straight to the transform and forces are
 * dropped. With one, velocity and force calls act on the Bullet body at once, while a changed
 * setting only marks the slot dirty and a pose move only leaves a target there, both waiting for
 * the world's next sync or step.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The copy has no slot: _slot is left out of the list and keeps its null default. Velocities come
// through the getters because a simulated source has its current values in Bullet, not in its own
// fields.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other), _mass(other._mass), _drag(other._drag), _angularDrag(other._angularDrag),
      _useGravity(other._useGravity), _kinematic(other._kinematic), _constraints(other._constraints),
      _velocity(other.Velocity()), _angularVelocity(other.AngularVelocity()),
      _constraintList(other._constraintList) {
}

RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    PhysicsWorld::Of(GetScene()).Add(*this);
}

void RigidBody::OnDisable() {
    // The lookup may find no world in the scene, and then there is nothing to leave.
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->Remove(*this);
}

// Settings that Bullet bakes into the body are re-applied at the next sync.
void RigidBody::ApplySettings() {
    if (_slot) _slot->Dirty = true;
}

void RigidBody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too; infinity passes that test and is stopped
    // by isfinite.
    if (!(mass > 0) || !std::isfinite(mass)) throw ArgumentError("RigidBody::SetMass: mass must be above 0");
    _mass = mass;
    ApplySettings();
}

void RigidBody::SetDrag(float drag) {
    // std::max gives back its first argument when the comparison is false, so NaN ends up as 0,
    // just as a negative drag does.
    _drag = std::max(0.0f, drag);
    ApplySettings();
}

void RigidBody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    ApplySettings();
}

void RigidBody::SetUseGravity(bool use) {
    _useGravity = use;
    ApplySettings();
}

void RigidBody::SetIsKinematic(bool kinematic) {
    _kinematic = kinematic;
    ApplySettings();
}

void RigidBody::SetConstraints(BodyConstraints constraints) {
    _constraints = constraints;
    ApplySettings();
}

Vector3 RigidBody::Velocity() const {
    return _slot ? FromBt(_slot->Body->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    if (!_slot) {
        _velocity = velocity;
        return;
    }
    if (_kinematic) return;
    // The linear factor scales each axis, so an axis with factor 0 gets no velocity from here.
    // Waking the body matters because Bullet does not move a sleeping one.
    _slot->Body->setLinearVelocity(ToBt(velocity) * _slot->Body->getLinearFactor());
    _slot->Body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
    return _slot ? FromBt(_slot->Body->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (!_slot) {
        _angularVelocity = radiansPerSecond;
        return;
    }
    if (_kinematic) return;
    _slot->Body->setAngularVelocity(ToBt(radiansPerSecond) * _slot->Body->getAngularFactor());
    _slot->Body->activate(true);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (!_slot || _kinematic) return;
    ApplyForce(force, math::Zero, mode);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    if (!_slot || _kinematic) return;
    // Bullet wants the point relative to the centre of mass, in world axes, which here is the
    // body's origin.
    ApplyForce(force, worldPosition - FromBt(_slot->Body->getWorldTransform().getOrigin()), mode);
}

// Callers must have checked _slot. Bullet divides by mass itself, so the modes that ignore mass
// multiply by it first: an acceleration of 3 on a mass of 2 is applied as a force of 6.
void RigidBody::ApplyForce(const Vector3& force, const Vector3& arm, ForceMode mode) {
    btRigidBody& rb = *_slot->Body;
    const btVector3 f = ToBt(force), r = ToBt(arm);
    switch (mode) {
    case ForceMode::Force:
        rb.applyForce(f, r);
        break;
    case ForceMode::Acceleration:
        rb.applyForce(f * _mass, r);
        break;
    case ForceMode::Impulse:
        rb.applyImpulse(f, r);
        break;
    case ForceMode::VelocityChange:
        rb.applyImpulse(f * _mass, r);
        break;
    }
    rb.activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!_slot || _kinematic) return;
    btRigidBody& rb = *_slot->Body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // The angular counterpart of multiplying by mass: inverting the world inverse inertia
        // gives the inertia tensor, which turns an angular acceleration into a torque.
        rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb.applyTorqueImpulse(rb.getInvInertiaTensorWorld().inverse() * t);
        break;
    }
    rb.activate(true);
}

Vector3 RigidBody::Position() const {
    // A target that has not been applied yet wins over the simulated pose, so a caller reads back
    // what it has just asked for.
    if (_slot && _slot->MovePosition) return *_slot->MovePosition;
    return _slot && _slot->InWorld ? FromBt(_slot->Body->getWorldTransform().getOrigin())
                                   : GetTransform().Position();
}

Quaternion RigidBody::Rotation() const {
    if (_slot && _slot->MoveRotation) return *_slot->MoveRotation;
    return _slot && _slot->InWorld ? FromBt(_slot->Body->getWorldTransform().getRotation())
                                   : GetTransform().Rotation();
}

void RigidBody::MovePosition(const Vector3& position) {
    if (_slot)
        _slot->MovePosition = position;
    else
        GetTransform().SetPosition(position);
}

void RigidBody::MoveRotation(const Quaternion& rotation) {
    if (_slot)
        _slot->MoveRotation = rotation;
    else
        GetTransform().SetRotation(rotation);
}

bool RigidBody::IsSleeping() const {
    return _slot && _slot->InWorld && !_slot->Body->isActive();
}

void RigidBody::WakeUp() {
    if (_slot && _slot->InWorld) _slot->Body->activate(true);
}

} // namespace engine
