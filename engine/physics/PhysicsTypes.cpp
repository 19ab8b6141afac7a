/*
 * Tells the content system which fields of the physics components can be loaded, under which names
 * and with which lower limits. Each Reflect function hands a TypeBuilder the member pointers of
 * one class, and derived colliders pull in shared fields through Base. MeshCollider and RigidBody
 * also name a hook to run after loading, where the loaded values are turned into a usable state.
 * RegisterPhysicsTypes then enters the enums and the concrete components into the registry.
 */
#include "engine/physics/PhysicsTypes.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("Center", &Collider::Center).Field("IsTrigger", &Collider::IsTrigger);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("Size", &BoxCollider::Size, AtLeast(0));
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>()
        .Field("Radius", &SphereCollider::Radius, AtLeast(0))
        .Field("CastAlongPath", &SphereCollider::CastAlongPath);
}

void AxialCollider::Reflect(TypeBuilder<AxialCollider>& t) {
    t.Base<Collider>()
        .Field("Radius", &AxialCollider::Radius, AtLeast(0))
        .Field("Height", &AxialCollider::Height, AtLeast(0))
        .Field("Direction", &AxialCollider::Direction);
}

// Adds no fields of its own: Radius, Height and Direction come from AxialCollider, which in turn
// brings Center and IsTrigger from Collider.
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) { t.Base<AxialCollider>(); }

void CylinderCollider::Reflect(TypeBuilder<CylinderCollider>& t) { t.Base<AxialCollider>(); }

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>()
        .Field("Vertices", &MeshCollider::_vertices)
        .Field("Indices", &MeshCollider::_indices)
        .OnLoaded(&MeshCollider::ValidateLoaded);
}

void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
    // Binds private members directly, so loading goes past any setter; ValidateLoaded has to bring
    // the derived state in line afterwards.
    t.Field("Mass", &RigidBody::_mass, AtLeast(0))
        .Field("Drag", &RigidBody::_drag, AtLeast(0))
        .Field("AngularDrag", &RigidBody::_angularDrag, AtLeast(0))
        .Field("UseGravity", &RigidBody::_useGravity)
        .Field("IsKinematic", &RigidBody::_kinematic)
        .Field("Constraints", &RigidBody::_constraintList)
        .OnLoaded(&RigidBody::ValidateLoaded);
}

// What an editor enforces: a mass above zero (no negative mass or drag reaches here).
void RigidBody::ValidateLoaded() {
    // Written as a negated test so that NaN is caught as well as zero; both become 1e-7.
    if (!(_mass > 0)) _mass = 1e-7f;
    // The file holds a list of names, the body one combined value: FreezePositionX and
    // FreezeRotationY merge into a value with both, an empty list stays None.
    BodyConstraints all = BodyConstraints::None;
    for (BodyConstraints c : _constraintList)
        all = all | c;
    _constraints = all;
    // Must come last, once the mass and the merged constraints have their final values.
    ApplySettings();
}

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.RegisterEnum<ForceMode>({{"Force", ForceMode::Force},
                               {"Acceleration", ForceMode::Acceleration},
                               {"Impulse", ForceMode::Impulse},
                               {"VelocityChange", ForceMode::VelocityChange}});
    r.RegisterEnum<BodyConstraints>({{"None", BodyConstraints::None},
                                     {"FreezePositionX", BodyConstraints::FreezePositionX},
                                     {"FreezePositionY", BodyConstraints::FreezePositionY},
                                     {"FreezePositionZ", BodyConstraints::FreezePositionZ},
                                     {"FreezeRotationX", BodyConstraints::FreezeRotationX},
                                     {"FreezeRotationY", BodyConstraints::FreezeRotationY},
                                     {"FreezeRotationZ", BodyConstraints::FreezeRotationZ},
                                     {"FreezePosition", BodyConstraints::FreezePosition},
                                     {"FreezeRotation", BodyConstraints::FreezeRotation},
                                     {"FreezeAll", BodyConstraints::FreezeAll}});
    // Collider and AxialCollider are not registered; they take part only as bases of the types
    // below.
    r.RegisterComponent<RigidBody>();
    r.RegisterComponent<BoxCollider>();
    r.RegisterComponent<SphereCollider>();
    r.RegisterComponent<CapsuleCollider>();
    r.RegisterComponent<CylinderCollider>();
    r.RegisterComponent<MeshCollider>();
}

} // namespace engine
