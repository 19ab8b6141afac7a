#pragma once
// Collider: a shape attached to a scene object, simulated by the scene's PhysicsWorld.
//
// Rules:
// - A collider takes part while it is enabled and its object is active in the hierarchy; it
//   registers with the world in OnEnable and leaves it in OnDisable. Leaving raises no trigger or
//   collision end for the pairs it was in (nor does deactivating or destroying its object).
// - It belongs to the nearest enabled RigidBody on its object or a parent at the moment it is
//   enabled; without one it is static. A static collider moved by transform writes is synced into
//   the world before each fixed step (a moving trigger sweeps the path it travelled since the
//   previous step, so a fast projectile reports a thin collider it passed through).
// - Shape fields (Center, sizes, IsTrigger) are plain public fields read before every fixed step;
//   changing one (growing a trigger, for instance) takes effect at the next step. Sizes are in
//   the object's local units: the object's lossy scale applies.
// - Reports (OnTriggerBegin/Stay/End, OnCollisionBegin) go to every component of this collider's
//   object and, when the body sits on a parent, of the body's object.
// - A trigger that is swept (or cast along its path, see SphereCollider) sweeps from where it stood
//   at the previous step; StartPathHere makes its next step start where it stands now instead,
//   which is what a weapon wants after placing a pooled shot at its muzzle.
// - Sequence(): creation order of colliders (copies made by Instantiate get a new one); pair
//   reports and query results are ordered by it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class TypeBuilder;

class RigidBody;
class PhysicsWorld;
struct ColliderSlot;

// A collider's shape in its object's local space, before scale.
struct ShapeDesc {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Cylinder, Mesh };
    Kind ShapeKind = Kind::Box;
    Vector3 Center{0, 0, 0};
    Vector3 Size{1, 1, 1};                          // box: full extents
    float Radius = 0.5f;                            // sphere, capsule, cylinder
    float Height = 2.0f;                            // capsule (caps included), cylinder
    int Direction = 1;                              // capsule, cylinder: axis 0 = x, 1 = y, 2 = z
    const std::vector<Vector3>* Vertices = nullptr; // mesh
    const std::vector<int>* Indices = nullptr;      // mesh, three per triangle
    uint64_t MeshVersion = 0;
    bool CastAlongPath = false; // sphere triggers: see SphereCollider
    friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    // Offset of the shape from the object's origin, in local units.
    Vector3 Center{0, 0, 0};
    // A trigger reports overlaps and never pushes anything.
    bool IsTrigger = false;

    virtual ShapeDesc Describe() const = 0;
    static void Reflect(TypeBuilder<Collider>& t);

    uint64_t Sequence() const { return _sequence; }
    // The body this collider moves with, or null for a static collider (or one not registered).
    RigidBody* AttachedRigidBody() const;
    // Registered with the physics world (enabled and active).
    bool IsInWorld() const { return _slot != nullptr; }
    // The path this collider sweeps at the next step starts where its transform stands now (a
    // placement, not a move). Does nothing while it is not in the world.
    void StartPathHere();

    // Appends this collider's surface, in world space, as triangles (three indices each, counter-
    // clockwise seen from outside). Curved shapes are tessellated. Used by navigation baking.
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    uint64_t _sequence;
    ColliderSlot* _slot = nullptr;
};

} // namespace engine
