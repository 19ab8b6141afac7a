// PhysicsWorldImpl, part two: Bullet shapes and objects built from the components, and the sync
// that brings transform writes and changed fields into the world before each step.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Turns collider and body components into Bullet shapes and objects and keeps the two in step.
// Each collider slot caches the description, scale and trigger flag it was built from; Sync
// compares them with the component and rebuilds on a difference. A built shape ends up in an
// object of its own, as a child of its body's compound, or, for colliders cast along their path,
// without any Bullet object. Pose changes take a cheaper route: stored transform versions show
// which bodies and colliders need their Bullet pose refreshed. Bullet holds raw pointers to shapes
// and slots, so objects leave the world before what they point to is freed.
constexpr float MinExtent = 1e-4f;

// Bullet damps by v *= (1 - d)^dt; the engine's drag law is v *= 1 / (1 + drag * dt) per step.
float DampingFor(float drag) {
    const float dt = Time::FixedDeltaTime();
    if (drag <= 0) return 0;
    // The exponent 1/dt cancels Bullet's power of dt. With drag 1 and dt 0.02 the per-step factor
    // is 1/1.02 = 0.980; raised to 50 it is about 0.371, so d is about 0.629, and (1 - d)^0.02
    // gives 0.980 again. The result fits only the step length it was computed with.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// Picks the scale for a radius, which lies across the axis: (2, 5, 3) with axis 1 gives 3. The
// search starts at 0, so it expects non-negative components; callers pass absolute values.
float MaxOther(const Vector3& s, int axis) {
    float m = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) m = std::max(m, s[i]);
    return m;
}

// `h` is the straight part between the two cap centres, not the total height.
std::unique_ptr<btCollisionShape> CapsuleShape(float r, float h, int axis) {
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

std::unique_ptr<btCollisionShape> CylinderShape(const btVector3& half, int axis) {
    if (axis == 0) return std::make_unique<btCylinderShapeX>(half);
    if (axis == 2) return std::make_unique<btCylinderShapeZ>(half);
    return std::make_unique<btCylinderShape>(half);
}

} // namespace

// Replaces the slot's shape, freeing the old one, so the collider must be detached from Bullet
// first. Solid kinds use the absolute scale, because a mirrored object still has positive extents,
// and MinExtent keeps flat or zero sizes from becoming degenerate.
void PhysicsWorldImpl::BuildShape(ColliderSlot& s) {
    const ShapeDesc& d = s.Desc;
    const Vector3 sc = glm::abs(s.Scale);
    const int axis = std::clamp(d.Direction, 0, 2);
    s.Mesh.reset();
    switch (d.ShapeKind) {
    case ShapeDesc::Kind::Box:
        s.Shape =
            std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(d.Size) * sc * 0.5f, Vector3(MinExtent))));
        break;
    case ShapeDesc::Kind::Sphere:
        // A Bullet sphere has a single radius, so under uneven scale the largest axis wins.
        s.Shape = std::make_unique<btSphereShape>(
            std::max(std::abs(d.Radius) * std::max({sc.x, sc.y, sc.z}), MinExtent));
        break;
    case ShapeDesc::Kind::Capsule: {
        float r = std::max(std::abs(d.Radius) * MaxOther(sc, axis), MinExtent);
        // Height includes both caps and cannot fall below the diameter. Radius 0.5 and height 2
        // leave a straight part of 1; height 0.6 is raised to 1, leaving 0, which is a sphere.
        float h = std::max(std::abs(d.Height) * sc[axis], 2 * r);
        s.Shape = CapsuleShape(r, h - 2 * r, axis);
        break;
    }
    case ShapeDesc::Kind::Cylinder: {
        float r = std::max(std::abs(d.Radius) * MaxOther(sc, axis), MinExtent);
        btVector3 half(r, r, r);
        half[axis] = std::max(std::abs(d.Height) * sc[axis] * 0.5f, MinExtent);
        s.Shape = CylinderShape(half, axis);
        break;
    }
    case ShapeDesc::Kind::Mesh: {
        s.Shape.reset();
        // Without at least one triangle the shape stays null; MakeStandalone and RebuildBody both
        // skip such a collider.
        if (!d.Vertices || !d.Indices || d.Indices->size() < 3) return;
        s.Mesh = std::make_unique<btTriangleMesh>();
        const auto& v = *d.Vertices;
        const auto& idx = *d.Indices;
        // Leftover indices that do not fill a triangle are dropped: 7 indices make 2 triangles.
        // The signed scale is used here, so a mirrored mesh really is mirrored.
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            s.Mesh->addTriangle(ToBt(v[idx[i]] * s.Scale), ToBt(v[idx[i + 1]] * s.Scale),
                                ToBt(v[idx[i + 2]] * s.Scale));
        // The shape reads its triangles through this pointer, which is why the slot owns the mesh
        // for as long as the shape.
        s.Shape = std::make_unique<btBvhTriangleMeshShape>(s.Mesh.get(), true);
        break;
    }
    }
}

btTransform PhysicsWorldImpl::ShapePose(const ColliderSlot& s) const {
    const Transform& t = s.Owner->GetTransform();
    btTransform pose(ToBt(t.Rotation()), ToBt(t.Position()));
    if (s.Desc.ShapeKind == ShapeDesc::Kind::Mesh) return pose; // scale baked into the vertices
    // The scaled centre is a local offset, turned and moved by the pose. Centre (1, 0, 0) at scale
    // 2, on an object at (10, 0, 0) turned 90 degrees about Y, lands at (10, 0, -2).
    pose.setOrigin(pose(ToBt(s.Desc.Center * s.Scale)));
    return pose;
}

void PhysicsWorldImpl::MakeStandalone(ColliderSlot& s) {
    s.Cast = s.Shape && CastsAlongPath(s);
    if (!s.Shape || s.Cast) return;
    // CollectTriggers casts every trigger's object to btPairCachingGhostObject, so this branch
    // must keep creating that type.
    if (s.Trigger) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        s.Object = std::move(ghost);
    } else {
        s.Object = std::make_unique<btCollisionObject>();
        s.Object->setCollisionFlags(s.Object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    }
    s.Object->setCollisionShape(s.Shape.get());
    s.Object->setWorldTransform(s.Pose);
    // The world hands this pointer back on hits, so the slot's address must not change while the
    // object exists; the user index tells which kind of slot it points to.
    s.Object->setUserPointer(&s);
    s.Object->setUserIndex(int(ObjectKind::Collider));
    // One filter group for everything: the pair filter decides, and ghosts' own pair caches
    // (which only see groups) must not drop statics the way Bullet's default groups would.
    World->addCollisionObject(s.Object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Triggers never sleep, so a body resting inside keeps reporting stay; statics sleep, as
    // Bullet's own static bodies do, and are re-bounded by hand when moved.
    s.Object->forceActivationState(s.Trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Also fine for a collider that never got an object, in which case only the Cast mark is cleared.
void PhysicsWorldImpl::DropStandalone(ColliderSlot& s) {
    s.Cast = false;
    if (!s.Object) return;
    World->removeCollisionObject(s.Object.get());
    s.Object.reset();
}

void PhysicsWorldImpl::RebuildBody(BodySlot& b) {
    RigidBody& r = *b.Owner;
    // The component's fields supply the velocity until the body is in the world; from then on the
    // simulated values are carried across the rebuild.
    btVector3 velocity = ToBt(r._velocity), angular = ToBt(r._angularVelocity);
    if (b.InWorld) {
        velocity = b.Body->getLinearVelocity();
        angular = b.Body->getAngularVelocity();
        World->removeRigidBody(b.Body.get());
        b.InWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>(true);
    const Transform& t = r.GetTransform();
    btTransform bodyPose(ToBt(t.Rotation()), ToBt(t.Position()));
    // Shape poses are in world space, while a compound wants them relative to the body: a body at
    // (5, 0, 0) and a shape at (7, 0, 0), both unrotated, give a child at (2, 0, 0).
    btTransform toLocal = bodyPose.inverse();
    for (ColliderSlot* s : b.Colliders) {
        if (!s->InCompound() || !s->Shape) continue;
        // Contacts and ray hits report this index, so it has to match the child's position in the
        // new compound.
        s->ChildIndex = compound->getNumChildShapes();
        compound->addChildShape(toLocal * ShapePose(*s), s->Shape.get());
    }
    // The Bullet body is created once and kept across rebuilds; only its compound is swapped.
    if (!b.Body) {
        btRigidBody::btRigidBodyConstructionInfo info(r._mass, nullptr, compound.get());
        b.Body = std::make_unique<btRigidBody>(info);
        b.Body->setUserPointer(&b);
        b.Body->setUserIndex(int(ObjectKind::Body));
    } else {
        b.Body->setCollisionShape(compound.get());
    }
    // Frees the old compound, which must wait until the body points at the new one.
    b.Compound = std::move(compound);
    b.Body->setWorldTransform(bodyPose);
    b.Body->setInterpolationWorldTransform(bodyPose);
    b.Version = t.WorldVersion();
    // Mass and flags have to be set before the body is added, because Bullet sorts it into its
    // lists by them at that moment.
    ApplyBodySettings(b);
    World->addRigidBody(b.Body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.InWorld = true;
    // Comes after the add, which may apply the world's gravity itself, and after the mass is set,
    // since Bullet stores gravity as a force.
    b.Body->setGravity(r._useGravity && !r._kinematic ? World->getGravity() : btVector3(0, 0, 0));
    if (!r._kinematic) {
        b.Body->setLinearVelocity(velocity);
        b.Body->setAngularVelocity(angular);
    }
    b.Dirty = false;
}

void PhysicsWorldImpl::ApplyBodySettings(BodySlot& b) {
    RigidBody& r = *b.Owner;
    btRigidBody& rb = *b.Body;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A body with no shapes still moves but takes no part in contacts; CollectCollisions skips it
    // by this flag.
    const bool empty = b.Compound->getNumChildShapes() == 0;
    if (empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r._kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to derive inertia from, so a tenth of the mass per axis
        // stands in, 0.2 for mass 2, and the body can still turn.
        if (!empty)
            b.Compound->calculateLocalInertia(r._mass, inertia);
        else
            inertia.setValue(0.1f * r._mass, 0.1f * r._mass, 0.1f * r._mass);
        rb.setMassProps(r._mass, inertia);
    }
    // Must follow setMassProps: a mass of 0 makes Bullet set the static flag, and writing back the
    // flags read earlier removes it, leaving a kinematic body kinematic only.
    rb.setCollisionFlags(flags);
    rb.forceActivationState(r._kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.setDamping(DampingFor(r._drag), DampingFor(r._angularDrag));
    // A factor of 0 locks an axis and 1 leaves it free: freezing only Y gives (1, 0, 1).
    auto factor = [&](BodyConstraints x, BodyConstraints y, BodyConstraints z) {
        return btVector3(HasConstraint(r._constraints, x) ? 0.f : 1.f,
                         HasConstraint(r._constraints, y) ? 0.f : 1.f,
                         HasConstraint(r._constraints, z) ? 0.f : 1.f);
    };
    rb.setLinearFactor(factor(BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                              BodyConstraints::FreezePositionZ));
    rb.setAngularFactor(factor(BodyConstraints::FreezeRotationX, BodyConstraints::FreezeRotationY,
                               BodyConstraints::FreezeRotationZ));
    rb.setFlags(r._useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Recomputes the world-space inertia, which would otherwise still reflect the mass properties
    // from before this call.
    rb.updateInertiaTensor();
    // Continuous collision: swept only when a step moves it more than half its thinnest extent.
    btVector3 lo, hi;
    // `extent` already holds half sizes: bounds of 4 by 1 by 2 give (2, 0.5, 1), so the threshold
    // is 0.5 and the swept radius 0.45. The radius stays inside the body so a sweep does not catch
    // on surfaces it merely rests against. Empty and kinematic bodies get 0.
    b.Compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    const float half = empty || r._kinematic ? 0.0f : extent[extent.minAxis()];
    b.CcdThreshold = half;
    b.CcdRadius = half * 0.9f;
    b.CcdCenter = empty ? btVector3(0, 0, 0) : (hi + lo) * 0.5f;
}

void PhysicsWorldImpl::Sync(bool forStep) {
    // Shape fields first: a change rebuilds the collider (and marks its body for a rebuild).
    for (size_t i = 0; i < Colliders.size(); ++i) {
        ColliderSlot& s = *Colliders[i];
        Collider& c = *s.Owner;
        ShapeDesc desc = c.Describe();
        Vector3 scale = c.GetTransform().LossyScale();
        if (desc == s.Desc && scale == s.Scale && c.IsTrigger == s.Trigger) continue;
        // The order matters: detach while the old shape still exists, rebuild from the new fields,
        // then attach.
        Detach(s);
        s.Desc = desc;
        s.Scale = scale;
        s.Trigger = c.IsTrigger;
        BuildShape(s);
        bool hadStep = s.HasStepPose;
        btTransform stepPose = s.StepPose;
        Attach(s, FindBodyFor(c));
        s.HasStepPose = hadStep; // a grown trigger keeps its place in the sweep history
        s.StepPose = stepPose;
    }
    for (auto& b : Bodies) {
        // Rebuilding comes first because it creates the Bullet body that SyncBody dereferences.
        // Several changed colliders on one body cost a single rebuild.
        if (b->Dirty) RebuildBody(*b);
        SyncBody(*b);
    }
    // Runs after the bodies, since a compound child's local pose is worked out from its body's
    // current transform.
    for (auto& s : Colliders)
        SyncCollider(*s);
    // Needs the poses SyncCollider has just refreshed, and is left out when the sync is not for a
    // step.
    if (forStep) SweepMovedTriggers();
}

void PhysicsWorldImpl::SyncBody(BodySlot& b) {
    btRigidBody& rb = *b.Body;
    Transform& t = b.Owner->GetTransform();
    if (t.WorldVersion() != b.Version) {
        // A transform write teleports: no motion in between, velocity kept.
        btTransform pose(ToBt(t.Rotation()), ToBt(t.Position()));
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        World->updateSingleAabb(&rb);
        b.Version = t.WorldVersion();
    }
    if (b.MovePosition || b.MoveRotation) {
        // Starting from the current pose lets a position-only move keep the rotation, and the
        // reverse. This follows the teleport above, so a requested move wins over a transform
        // write.
        btTransform pose = rb.getWorldTransform();
        if (b.MovePosition) pose.setOrigin(ToBt(*b.MovePosition));
        if (b.MoveRotation) pose.setRotation(ToBt(glm::normalize(*b.MoveRotation)));
        rb.setWorldTransform(pose);
        // Kinematic: the interpolation pose stays behind, so Bullet derives the motion's velocity.
        if (!b.Owner->_kinematic) rb.setInterpolationWorldTransform(pose);
        rb.activate(true);
        World->updateSingleAabb(&rb);
        // Cleared so that one request moves the body once.
        b.MovePosition.reset();
        b.MoveRotation.reset();
        b.MovedThisStep = true;
    }
}

void PhysicsWorldImpl::SyncCollider(ColliderSlot& s) {
    const Transform& t = s.Owner->GetTransform();
    if (t.WorldVersion() == s.Version) return;
    s.Version = t.WorldVersion();
    s.Pose = ShapePose(s);
    // A collider with neither its own object nor a seat in a compound just gets the new Pose.
    if (s.Object) {
        s.Object->setWorldTransform(s.Pose);
        World->updateSingleAabb(s.Object.get());
    } else if (s.InCompound() && s.ChildIndex >= 0 && s.Body->InWorld) {
        // Moved relative to its body (a child object written to): re-seat it in the compound.
        btTransform local = s.Body->Body->getWorldTransform().inverse() * s.Pose;
        s.Body->Compound->updateChildTransform(s.ChildIndex, local);
        // The compound's bounds may have changed with the child, so the broadphase box is
        // refreshed to keep new overlaps from being missed.
        World->updateSingleAabb(s.Body->Body.get());
    }
}

} // namespace engine
