#pragma once
// Private to engine/physics: the Bullet side of PhysicsWorld. Nothing outside this module may
// include it (Bullet's headers are not on anyone else's include path).
//
// Layout: every dynamic or kinematic body is one btRigidBody with a btCompoundShape holding its
// solid colliders. A static solid collider is a plain btCollisionObject. Every trigger is its own
// btPairCachingGhostObject (also under a body: it follows the body's transform), so trigger
// contacts are read per ghost through the world's pair cache. A sphere trigger cast along its path
// (SphereCollider::CastAlongPath, no body) has no Bullet object at all: each step it is cast
// against the broadphase along the segment it moved (PhysicsCasts.cpp).
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct BodySlot;

struct ColliderSlot {
    Collider* Owner = nullptr;
    BodySlot* Body = nullptr; // the body it moves with; null when static
    bool Trigger = false;
    ShapeDesc Desc;
    Vector3 Scale{1, 1, 1};
    std::unique_ptr<btCollisionShape> Shape;
    std::unique_ptr<btTriangleMesh> Mesh;
    std::unique_ptr<btCollisionObject> Object;         // static solid or ghost; null inside a compound
    int ChildIndex = -1;                               // index in the body's compound
    uint64_t Version = 0;                              // transform WorldVersion last applied
    btTransform Pose = btTransform::getIdentity();     // world pose of the shape now
    btTransform StepPose = btTransform::getIdentity(); // world pose at the last step
    bool HasStepPose = false;
    bool Cast = false;     // cast along its path: not in Bullet's world
    size_t StoreIndex = 0; // where ColliderStore holds it

    bool InCompound() const { return Body && !Trigger; }
};

struct BodySlot {
    RigidBody* Owner = nullptr;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Body;
    std::vector<ColliderSlot*> Colliders; // attached ones, in registration order
    uint64_t Version = 0;
    bool Dirty = true; // shape, mass or mode changed: rebuilt at the next sync
    bool InWorld = false;
    std::optional<Vector3> MovePosition;
    std::optional<Quaternion> MoveRotation;
    bool MovedThisStep = false;
    // Continuous collision (Bullet's own skips compound shapes): a sphere of CcdRadius around
    // CcdCenter (body-local) is swept along any step that moves the body more than CcdThreshold.
    float CcdRadius = 0;
    float CcdThreshold = 0;
    btVector3 CcdCenter{0, 0, 0};
    btTransform PreStep = btTransform::getIdentity();
};

// Contact points farther apart than this do not count as touching (Bullet keeps points alive a
// little beyond contact, up to its breaking threshold); casts count the same reach.
inline constexpr float TouchDistance = 0.005f;

// One touching pair, lower sequence first. A pair found by a trigger cast along its path names
// that trigger's sequence and where along the path the cast first touched (0 to 1).
struct ContactPair {
    uint64_t SeqA, SeqB;
    Collider* A;
    Collider* B;
    bool Trigger;
    uint64_t CastSeq = 0;
    float Fraction = 0;
    friend bool operator<(const ContactPair& x, const ContactPair& y) {
        return x.SeqA != y.SeqA ? x.SeqA < y.SeqA : x.SeqB < y.SeqB;
    }
    friend bool operator==(const ContactPair& x, const ContactPair& y) {
        return x.SeqA == y.SeqA && x.SeqB == y.SeqB;
    }
};

inline ContactPair MakePair(Collider* a, Collider* b, bool trigger) {
    if (b->Sequence() < a->Sequence()) std::swap(a, b);
    return ContactPair{a->Sequence(), b->Sequence(), a, b, trigger};
}

// A ray's hit on a trigger cast along its path.
struct CastRayHit {
    Collider* C;
    float Fraction;
    btVector3 Normal;
};

enum class ObjectKind : int { Collider = 1, Body = 2, Query = 3 };

// CastGrid: the world's objects by the cells of a uniform grid their bounds cover, made again at
// each step before the casts, so that a cast looks only at what stands near its path. Objects
// that cover many cells (the ground, a wall) are kept in a list of their own and looked at by
// every cast. Cells are hashed into a fixed number of buckets; a bucket may hold objects of other
// cells, so a lookup still compares bounds.
class CastGrid {
public:
    // A block of cells, from Lo to Hi on each axis.
    struct Cells {
        int Lo[3], Hi[3];
        int Count() const { return (Hi[0] - Lo[0] + 1) * (Hi[1] - Lo[1] + 1) * (Hi[2] - Lo[2] + 1); }
    };
    void Build(const btCollisionObjectArray& objects);
    // Appends, once each, the objects whose bounds overlap [lo, hi].
    void Query(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) const;

private:
    static constexpr float Cell = 8;
    static constexpr uint32_t Buckets = 1024; // a power of two
    static constexpr int MaxCells = 64;       // objects covering more go to the list of large ones
    std::vector<uint32_t> _start;             // the entries of bucket b are [_start[b], _start[b + 1])
    std::vector<const btCollisionObject*> _entries;
    std::vector<const btCollisionObject*> _large;
    std::vector<std::pair<const btCollisionObject*, Cells>> _ranges; // scratch of Build
    std::vector<uint32_t> _fill;                                     // scratch of Build
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(PhysicsWorld& owner);
    ~PhysicsWorldImpl();

    // Registration.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(RigidBody& b);
    void RemoveBody(RigidBody& b);
    BodySlot* FindBodyFor(const Collider& c) const;
    void Rehome(ColliderSlot& s);
    void Attach(ColliderSlot& s, BodySlot* body);
    void Detach(ColliderSlot& s);

    // Shapes and objects.
    void BuildShape(ColliderSlot& s);
    void MakeStandalone(ColliderSlot& s);
    void DropStandalone(ColliderSlot& s);
    void RebuildBody(BodySlot& b);
    void ApplyBodySettings(BodySlot& b);
    btTransform ShapePose(const ColliderSlot& s) const;

    // Stepping.
    void Step();
    void Sync(bool forStep);
    void SyncBody(BodySlot& b);
    void SyncCollider(ColliderSlot& s);
    void SweepMovedTriggers();
    void WriteBack();
    void ClampFastBodies();
    void Collect(std::vector<ContactPair>& out);
    void CollectTriggers(std::vector<ContactPair>& out);
    void CollectCollisions(std::vector<ContactPair>& out);
    void Deliver(const std::vector<ContactPair>& current);
    void ForgetRemoved();

    // Triggers cast along their path (PhysicsCasts.cpp).
    static bool CastsAlongPath(const ColliderSlot& s);
    void CastTriggers(std::vector<ContactPair>& out);
    void CastOne(ColliderSlot& s, std::vector<ContactPair>& out);
    void StartPathHere(ColliderSlot& s);
    // What the queries find among the cast triggers, which Bullet's world does not hold.
    void OverlapCast(const btVector3& center, float radius, std::vector<Collider*>& out) const;
    void RaycastCast(const btVector3& from, const btVector3& to, std::vector<CastRayHit>& out) const;
    bool Collides(const btCollisionObject* a, const btCollisionObject* b) const;
    bool LayersCollide(int a, int b) const;
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;

    PhysicsWorld* Owner;
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btGhostPairCallback GhostCallback;
    std::unique_ptr<btOverlapFilterCallback> Filter;
    std::unique_ptr<btDiscreteDynamicsWorld> World;

    // Attached colliders in sequence order. Raw pointers, so that adding or removing one (as
    // pooled shots do by the dozen each frame) shifts a plain array; ColliderStore owns them.
    std::vector<ColliderSlot*> Colliders;
    std::vector<std::unique_ptr<ColliderSlot>> ColliderStore; // in no order: a removal swaps in the last
    std::vector<std::unique_ptr<BodySlot>> Bodies;            // registration order
    std::vector<ContactPair> Previous;                        // sorted
    std::vector<uint64_t> Removed;                            // left the world since the last diff
    std::vector<ContactPair> Scratch;
    std::vector<ContactPair> SweepHits;                   // found by this step's sweeps
    std::vector<const btCollisionObject*> CastCandidates; // scratch of one cast
    CastGrid Grid;
    std::array<uint32_t, 32> LayerMatrix; // bit b of row a: layers a and b collide
    btAlignedObjectArray<btPersistentManifold*> Manifolds;
    int Delivering = 0;
};

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

} // namespace engine
