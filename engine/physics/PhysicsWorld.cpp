/*
 * Keeps a Bullet world in step with the scene's colliders and bodies. Registration gives each
 * component a slot, and attaches a collider either to the nearest body at or above it or to
 * nothing, which makes it static. A step syncs transforms in, simulates, pulls back bodies that
 * went through a surface, writes poses out, then collects and delivers contacts. Colliders stays
 * sorted by sequence number, which insertion, removal and the order of passes rely on. The
 * PhysicsWorld methods at the end check arguments and forward to the implementation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Decides which pairs the broadphase keeps: static against static never meets, a body never
// meets its own triggers, and the layer matrix has the last word.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorldImpl& w) : World(w) {}
    // Bullet keeps the collision object in the proxy's m_clientObject, so the casts recover it. An
    // installed filter callback replaces Bullet's default group and mask test.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return World.Collides(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorldImpl& World;
};

} // namespace

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner) : Owner(&owner) {
    LayerMatrix.fill(AllLayers);
    Filter = std::make_unique<PairFilter>(*this);
    // The pair cache stores only the raw pointer, so Filter has to live as long as pairs are being
    // tested.
    Broadphase.getOverlappingPairCache()->setOverlapFilterCallback(Filter.get());
    // Bullet's ghost objects learn of their overlaps through this callback; without it their
    // overlap lists stay empty.
    Broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&GhostCallback);
    World = std::make_unique<btDiscreteDynamicsWorld>(&Dispatcher, &Broadphase, &Solver, &Config);
    World->setGravity(btVector3(0, -9.81f, 0));
    // Static objects are re-bounded by hand when a transform write moves them.
    World->setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Clearing _slot keeps components that outlive this world from pointing at freed slots.
    for (auto& s : Colliders) {
        DropStandalone(*s);
        s->Owner->_slot = nullptr;
    }
    for (auto& b : Bodies) {
        if (b->InWorld) World->removeRigidBody(b->Body.get());
        b->Owner->_slot = nullptr;
    }
    // Bullet's world still uses the broadphase and dispatcher in its destructor, so it goes first,
    // while both exist.
    World.reset();
}

// --- Registration ---------------------------------------------------------------------------

BodySlot* PhysicsWorldImpl::FindBodyFor(const Collider& c) const {
    if (c.Describe().ShapeKind == ShapeDesc::Kind::Mesh) return nullptr; // meshes are always static
    // Starts at the collider's own object and climbs, so the nearest body wins. A body without a
    // slot is passed over and the climb goes on.
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (auto* body = t->GetSceneObject().GetComponent<RigidBody>(); body && body->_slot)
            return body->_slot;
    return nullptr;
}

void PhysicsWorldImpl::AddCollider(Collider& c) {
    // ColliderStore owns the slot in no particular order; Colliders holds plain pointers in
    // sequence order. StoreIndex lets removal find the owner without a search.
    ColliderSlot& s = *ColliderStore.emplace_back(std::make_unique<ColliderSlot>());
    s.StoreIndex = ColliderStore.size() - 1;
    s.Owner = &c;
    s.Trigger = c.IsTrigger;
    s.Desc = c.Describe();
    s.Scale = c.GetTransform().LossyScale();
    c._slot = &s;
    // Keep the list in sequence order so every pass over it is deterministic.
    auto at = std::upper_bound(Colliders.begin(), Colliders.end(), c.Sequence(),
                               [](uint64_t seq, const auto& p) { return seq < p->Owner->Sequence(); });
    Colliders.insert(at, &s);
    // The shape has to exist before Attach, which may build a standalone object from it.
    BuildShape(s);
    Attach(s, FindBodyFor(c));
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    ColliderSlot* s = c._slot;
    if (!s) return;
    Detach(*s);
    // Its pairs of the last step leave the diff before the next one (ForgetRemoved): a collider
    // that comes back meanwhile, as a pooled shot does, begins afresh.
    Removed.push_back(c.Sequence());
    c._slot = nullptr;
    // The binary search finds exactly this collider because the list is sorted by sequence.
    auto at = std::lower_bound(Colliders.begin(), Colliders.end(), c.Sequence(),
                               [](const auto& p, uint64_t seq) { return p->Owner->Sequence() < seq; });
    Colliders.erase(at);
    const size_t index = s->StoreIndex;
    // Fills the gap with the last element. Removing index 1 of 5 moves the slot at 4 to 1 and
    // updates its StoreIndex; removing index 4 just shortens the store. The local pointer frees
    // the slot on return.
    std::unique_ptr<ColliderSlot> gone = std::move(ColliderStore[index]);
    ColliderStore[index] = std::move(ColliderStore.back());
    ColliderStore.pop_back();
    if (index < ColliderStore.size()) ColliderStore[index]->StoreIndex = index;
}

void PhysicsWorldImpl::ForgetRemoved() {
    if (Removed.empty()) return;
    // Sorted for the binary searches below. With 7 and 3 removed, the pair (3, 9) is dropped and
    // (4, 9) stays; a number listed twice does no harm.
    std::sort(Removed.begin(), Removed.end());
    auto gone = [this](uint64_t seq) { return std::binary_search(Removed.begin(), Removed.end(), seq); };
    std::erase_if(Previous, [&](const ContactPair& p) { return gone(p.SeqA) || gone(p.SeqB); });
    Removed.clear();
}

void PhysicsWorldImpl::Attach(ColliderSlot& s, BodySlot* body) {
    s.Body = body;
    // Remembers which revision of the transform the pose was computed from.
    s.Version = s.Owner->GetTransform().WorldVersion();
    s.Pose = ShapePose(s);
    // There is no pose from an earlier step to compare with until Step has recorded one.
    s.HasStepPose = false;
    if (body) body->Colliders.push_back(&s);
    if (s.InCompound())
        body->Dirty = true;
    else
        MakeStandalone(s);
}

void PhysicsWorldImpl::Detach(ColliderSlot& s) {
    DropStandalone(s);
    if (s.Body) {
        std::erase(s.Body->Colliders, &s);
        // Asked while s.Body is still set, since the body must learn that its compound lost a
        // child.
        if (s.InCompound()) s.Body->Dirty = true;
    }
    s.Body = nullptr;
    s.ChildIndex = -1;
}

void PhysicsWorldImpl::Rehome(ColliderSlot& s) {
    BodySlot* body = FindBodyFor(*s.Owner);
    // Leaving early keeps an unchanged collider's HasStepPose and avoids marking its body dirty
    // for nothing.
    if (body == s.Body) return;
    Detach(s);
    Attach(s, body);
}

void PhysicsWorldImpl::AddBody(RigidBody& r) {
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.Owner = &r;
    // Set before the loop below, because FindBodyFor ignores bodies that have no slot.
    r._slot = &b;
    Bodies.push_back(std::move(slot));
    // Colliders below it that were static or belonged to a body higher up now move with it.
    for (auto& s : Colliders)
        if (s->Owner->GetTransform().IsChildOf(r.GetTransform()) ||
            &s->Owner->GetSceneObject() == &r.GetSceneObject())
            Rehome(*s);
    // One rebuild after all colliders have been rehomed covers every change at once.
    RebuildBody(b);
}

void PhysicsWorldImpl::RemoveBody(RigidBody& r) {
    BodySlot* b = r._slot;
    if (!b) return;
    // Hands the current velocities back to the component before the Bullet body is destroyed;
    // without a Bullet body they become zero.
    r._velocity = FromBt(b->Body ? b->Body->getLinearVelocity() : btVector3(0, 0, 0));
    r._angularVelocity = FromBt(b->Body ? b->Body->getAngularVelocity() : btVector3(0, 0, 0));
    if (b->InWorld) World->removeRigidBody(b->Body.get());
    b->InWorld = false;
    // Cleared before the colliders are attached again, so that FindBodyFor looks past this body to
    // one higher up, or finds none.
    r._slot = nullptr;
    // A copy, because Detach erases from the body's own list during the loop.
    std::vector<ColliderSlot*> attached = b->Colliders;
    for (ColliderSlot* s : attached) {
        Detach(*s);
        Attach(*s, FindBodyFor(*s->Owner));
    }
    std::erase_if(Bodies, [b](const auto& p) { return p.get() == b; });
}

bool PhysicsWorldImpl::Collides(const btCollisionObject* a, const btCollisionObject* b) const {
    // Fills in the body and owning object, and returns true only for a solid collider without a
    // body. A trigger without a body returns false, so it can still meet static solids.
    auto describe = [](const btCollisionObject* o, const BodySlot*& body, const SceneObject*& owner) {
        if (o->getUserIndex() == int(ObjectKind::Body)) {
            body = static_cast<const BodySlot*>(o->getUserPointer());
            owner = &body->Owner->GetSceneObject();
            return false;
        }
        auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
        body = s->Body;
        owner = &s->Owner->GetSceneObject();
        return !s->Trigger && !s->Body; // static solid
    };
    const BodySlot *bodyA = nullptr, *bodyB = nullptr;
    const SceneObject *ownerA = nullptr, *ownerB = nullptr;
    bool staticA = describe(a, bodyA, ownerA);
    bool staticB = describe(b, bodyB, ownerB);
    if (staticA && staticB) return false;
    if (bodyA && bodyA == bodyB) return false;
    // For a body this is the layer of the body's own object, not that of a child collider.
    return LayersCollide(ownerA->Layer(), ownerB->Layer());
}

bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
    // Both layers must be in 0..31. For layers 3 and 5, row 3 is shifted down by 5 and its lowest
    // bit is the answer.
    return (LayerMatrix[size_t(a)] >> b) & 1u;
}

Collider* PhysicsWorldImpl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == int(ObjectKind::Collider))
        return static_cast<const ColliderSlot*>(o->getUserPointer())->Owner;
    if (o->getUserIndex() != int(ObjectKind::Body)) return nullptr;
    auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    // Fallback for a child index that matches nothing: with a single child in the compound the
    // answer is clear, so -1 still yields it. With two or more, the result is null.
    const ColliderSlot* only = nullptr;
    int inCompound = 0;
    for (const ColliderSlot* s : b->Colliders) {
        if (!s->InCompound() || s->ChildIndex < 0) continue;
        if (s->ChildIndex == childIndex) return s->Owner;
        only = s;
        ++inCompound;
    }
    return inCompound == 1 ? only->Owner : nullptr;
}

// --- The step -------------------------------------------------------------------------------

void PhysicsWorldImpl::Step() {
    Sync(true);
    // Taken after Sync, so a teleport does not count as movement that ClampFastBodies would sweep.
    for (auto& b : Bodies)
        if (b->InWorld) b->PreStep = b->Body->getWorldTransform();
    // Zero substeps makes Bullet advance by the given time directly, without its own accumulator.
    World->stepSimulation(Time::FixedDeltaTime(), 0);
    // Runs before WriteBack so that transforms receive the corrected pose.
    ClampFastBodies();
    WriteBack();
    Scratch.clear();
    Collect(Scratch);
    // Updated only after Collect, which therefore still finds the poses of the step before.
    for (auto& s : Colliders) {
        s->StepPose = s->Pose;
        s->HasStepPose = true;
    }
    Deliver(Scratch);
}

namespace {
// The first solid surface a fast body's swept sphere meets.
struct FirstSolid final : btCollisionWorld::ClosestConvexResultCallback {
    FirstSolid(const PhysicsWorldImpl& w, const btCollisionObject* self, const btVector3& from,
               const btVector3& to)
        : ClosestConvexResultCallback(from, to), World(w), Self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Leaves out the body itself, objects without contact response such as triggers, and pairs
        // the layer or body rules keep apart.
        return other != Self && other->hasContactResponse() && World.Collides(Self, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Surfaces the sweep leaves rather than enters do not stop it.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the current closest fraction leaves the result untouched. Moving along +x, a
        // normal of -x counts as a hit; +x or a perpendicular normal does not.
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const PhysicsWorldImpl& World;
    const btCollisionObject* Self;
};
} // namespace

void PhysicsWorldImpl::ClampFastBodies() {
    for (auto& b : Bodies) {
        if (!b->InWorld || b->CcdRadius <= 0 || b->Owner->IsKinematic()) continue;
        btRigidBody& rb = *b->Body;
        btTransform post = rb.getWorldTransform();
        // The sphere's centre is carried through both full poses, so rotation counts towards the
        // distance it travelled.
        const btVector3 from = b->PreStep * b->CcdCenter, to = post * b->CcdCenter;
        // Compares squares: with a threshold of 0.5, a move of 0.4 gives 0.16 against 0.25 and
        // needs no sweep.
        if ((to - from).length2() <= b->CcdThreshold * b->CcdThreshold) continue;
        btSphereShape probe(b->CcdRadius);
        FirstSolid hit(*this, &rb, from, to);
        World->convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), hit);
        // On a path of 10 units with a hit at fraction 0.3, the body is moved back by 7 and keeps
        // its new rotation.
        if (!hit.hasHit()) continue;
        // Stop where the sphere met the surface and drop the velocity into it; the next step's
        // contacts settle the rest.
        post.setOrigin(post.getOrigin() + (from - to) * (1.0f - hit.m_closestHitFraction));
        rb.setWorldTransform(post);
        rb.setInterpolationWorldTransform(post);
        btVector3 n = hit.m_hitNormalWorld.normalized();
        btVector3 v = rb.getLinearVelocity();
        // Only the part of the velocity heading into the surface is removed: (5, -2, 0) against
        // normal (0, 1, 0) becomes (5, 0, 0).
        if (float into = v.dot(n); into < 0) rb.setLinearVelocity(v - n * into);
        // The broadphase box still belongs to the position before the correction.
        World->updateSingleAabb(&rb);
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (auto& b : Bodies) {
        if (!b->InWorld) continue;
        btRigidBody& rb = *b->Body;
        // A kinematic body counts only if it was moved for this step, a dynamic one while it is
        // awake; transforms of sleeping bodies are left alone.
        bool moved = b->MovedThisStep || (!b->Owner->IsKinematic() && rb.isActive());
        b->MovedThisStep = false;
        if (!moved) continue;
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = b->Owner->GetTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Recorded after the write, so that this change is not taken for one made from outside.
        b->Version = t.WorldVersion();
        for (ColliderSlot* s : b->Colliders) {
            s->Version = s->Owner->GetTransform().WorldVersion();
            // Colliders with their own Bullet object do not travel with the body's compound and
            // need their pose set here.
            if (s->Object) {
                s->Pose = ShapePose(*s);
                s->Object->setWorldTransform(s->Pose);
            }
        }
    }
}

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene), _impl(std::make_unique<PhysicsWorldImpl>(*this)) {
}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Physics) Step();
}

void PhysicsWorld::OnBeforeTeardown() {
    // With no remembered pairs, a later comparison finds none that ended.
    _impl->Previous.clear();
}

void PhysicsWorld::Step() {
    // A nested step would clear Scratch while the outer Deliver is still working from it.
    if (_impl->Delivering > 0) {
        Log::Error("PhysicsWorld::Step called from inside a physics report; ignored");
        return;
    }
    _impl->Step();
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(_impl->World->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _impl->World->setGravity(ToBt(gravity));
    // Bullet's world setter skips sleeping bodies, so each body that uses gravity is given the new
    // value directly.
    for (auto& b : _impl->Bodies)
        if (b->InWorld && b->Owner->UseGravity()) b->Body->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) throw ArgumentError("SetLayerCollision: layers must be in 0..31");
    // Writes both rows to keep the matrix symmetric, as pairs are tested in either order. Turning
    // off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](int row, int bit) {
        if (collide)
            _impl->LayerMatrix[size_t(row)] |= 1u << bit;
        else
            _impl->LayerMatrix[size_t(row)] &= ~(1u << bit);
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Out of range layers simply do not collide here, where SetLayerCollision throws; the check
    // also protects the unchecked lookup.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return _impl->LayersCollide(a, b);
}

void PhysicsWorld::SyncTransforms() {
    _impl->Sync(false);
}
size_t PhysicsWorld::ColliderCount() const {
    return _impl->Colliders.size();
}
size_t PhysicsWorld::BodyCount() const {
    return _impl->Bodies.size();
}
void PhysicsWorld::Add(Collider& c) {
    // Expects a collider that has no slot yet; adding it twice would register it twice.
    _impl->AddCollider(c);
}
void PhysicsWorld::Remove(Collider& c) {
    // Does nothing for a collider without a slot, so removing it again is harmless.
    _impl->RemoveCollider(c);
}
void PhysicsWorld::Add(RigidBody& b) {
    _impl->AddBody(b);
}
void PhysicsWorld::Remove(RigidBody& b) {
    _impl->RemoveBody(b);
}

} // namespace engine
