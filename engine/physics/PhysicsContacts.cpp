// PhysicsWorldImpl, part three: which pairs touch after a step, the diff against the previous
// step, and delivery of the reports to components.
#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Every object a swept trigger passes, wherever along its path.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorldImpl& w, const btCollisionObject* self) : World(w), Self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != Self && World.Collides(Self, other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Hits.emplace_back(r.m_hitCollisionObject, child);
        return m_closestHitFraction; // keep the full path open: every hit, not only the first
    }
    const PhysicsWorldImpl& World;
    const btCollisionObject* Self;
    std::vector<std::pair<const btCollisionObject*, int>> Hits;
};

bool Moved(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) > 1e-12f ||
           a.getRotation().angleShortestPath(b.getRotation()) > 1e-6f;
}

} // namespace

void PhysicsWorldImpl::SweepMovedTriggers() {
    SweepHits.clear();
    for (auto& sp : Colliders) {
        ColliderSlot& s = *sp;
        if (!s.Trigger || !s.Object || !s.HasStepPose || !s.Shape->isConvex()) continue;
        if (!Moved(s.StepPose, s.Pose)) continue;
        SweepCollector hits(*this, s.Object.get());
        World->convexSweepTest(static_cast<const btConvexShape*>(s.Shape.get()), s.StepPose, s.Pose, hits);
        for (auto [object, child] : hits.Hits)
            if (Collider* other = ColliderOf(object, child); other && other != s.Owner)
                SweepHits.push_back(MakePair(s.Owner, other, true));
    }
}

void PhysicsWorldImpl::Collect(std::vector<ContactPair>& out) {
    CollectTriggers(out);
    CollectCollisions(out);
    CastTriggers(out);
    out.insert(out.end(), SweepHits.begin(), SweepHits.end());
    SweepHits.clear();
    // A pair touching through both a sweep and a contact, or through several points, is one
    // pair; a trigger report wins over a collision for the same two colliders.
    std::sort(out.begin(), out.end(), [](const ContactPair& x, const ContactPair& y) {
        return x < y || (x == y && x.Trigger && !y.Trigger);
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void PhysicsWorldImpl::CollectTriggers(std::vector<ContactPair>& out) {
    btOverlappingPairCache* worldPairs = World->getPairCache();
    for (auto& sp : Colliders) {
        ColliderSlot& s = *sp;
        if (!s.Trigger || !s.Object) continue;
        auto* ghost = static_cast<btPairCachingGhostObject*>(s.Object.get());
        btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair* pair = worldPairs->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            Manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(Manifolds);
            for (int m = 0; m < Manifolds.size(); ++m) {
                btPersistentManifold* manifold = Manifolds[m];
                const bool ghostIsFirst = manifold->getBody0() == ghost;
                const btCollisionObject* other = ghostIsFirst ? manifold->getBody1() : manifold->getBody0();
                for (int p = 0; p < manifold->getNumContacts(); ++p) {
                    const btManifoldPoint& pt = manifold->getContactPoint(p);
                    if (pt.getDistance() > TouchDistance) continue;
                    if (Collider* oc = ColliderOf(other, ghostIsFirst ? pt.m_index1 : pt.m_index0))
                        out.push_back(MakePair(s.Owner, oc, true));
                }
            }
        }
    }
}

void PhysicsWorldImpl::CollectCollisions(std::vector<ContactPair>& out) {
    const int count = Dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = Dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Triggers were read through their ghosts; bodies without solid colliders touch nothing;
        // a collision needs a dynamic body on one side (kinematic against static is no event).
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > TouchDistance) continue;
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (a && b && a != b) out.push_back(MakePair(a, b, false));
        }
    }
}

namespace {

enum class Report { TriggerBegin, TriggerStay, TriggerEnd, CollisionBegin };

void Call(Component& c, Report r, Collider& other) {
    switch (r) {
    case Report::TriggerBegin:
        c.OnTriggerBegin(other);
        break;
    case Report::TriggerStay:
        c.OnTriggerStay(other);
        break;
    case Report::TriggerEnd:
        c.OnTriggerEnd(other);
        break;
    case Report::CollisionBegin:
        c.OnCollisionBegin(other);
        break;
    }
}

bool Receives(const SceneObject& o) {
    return o.ActiveInHierarchy() && !o.IsDestroyRequested();
}

// Tells `self`'s object (and its body's object) about `other`. Components are told whether or not
// they are enabled (so one can enable itself in response), but never once their object went
// inactive or was destroyed, nor after either collider left the world.
void Tell(Collider& self, Collider& other, Report r) {
    SceneObject* targets[2] = {&self.GetSceneObject(), nullptr};
    if (RigidBody* body = self.AttachedRigidBody(); body && &body->GetSceneObject() != targets[0])
        targets[1] = &body->GetSceneObject();
    for (SceneObject* o : targets) {
        if (!o) continue;
        const size_t count = o->Components().size(); // components added meanwhile wait for the next step
        for (size_t i = 0; i < count; ++i) {
            if (!self.IsInWorld() || !other.IsInWorld() || !Receives(*o)) break;
            Component& c = *o->Components()[i];
            if (c.IsDestroyRequested()) continue;
            Call(c, r, other);
        }
    }
}

} // namespace

void PhysicsWorldImpl::Deliver(const std::vector<ContactPair>& current) {
    struct Pending {
        ContactPair Pair;
        Report Kind;
    };
    ForgetRemoved();
    std::vector<Pending> reports;
    reports.reserve(current.size() + Previous.size());
    size_t i = 0, j = 0;
    while (i < current.size() || j < Previous.size()) {
        if (j == Previous.size() || (i < current.size() && current[i] < Previous[j])) {
            const ContactPair& p = current[i++];
            reports.push_back({p, p.Trigger ? Report::TriggerBegin : Report::CollisionBegin});
        } else if (i == current.size() || Previous[j] < current[i]) {
            const ContactPair& p = Previous[j++];
            if (p.Trigger) reports.push_back({p, Report::TriggerEnd});
        } else {
            const ContactPair& p = current[i++];
            ++j;
            if (p.Trigger) reports.push_back({p, Report::TriggerStay});
        }
    }
    Previous = current;
    // Triggers cast along their path report after the others, trigger by trigger, what their path
    // touched nearest first (a shot that a shield swallows must not reach the hull behind it),
    // then what they left.
    auto cast = std::stable_partition(reports.begin(), reports.end(),
                                      [](const Pending& r) { return r.Pair.CastSeq == 0; });
    std::stable_sort(cast, reports.end(), [](const Pending& x, const Pending& y) {
        if (x.Pair.CastSeq != y.Pair.CastSeq) return x.Pair.CastSeq < y.Pair.CastSeq;
        const bool xLeft = x.Kind == Report::TriggerEnd, yLeft = y.Kind == Report::TriggerEnd;
        if (xLeft != yLeft) return yLeft;
        return !xLeft && x.Pair.Fraction < y.Pair.Fraction;
    });
    ++Delivering;
    try {
        for (const Pending& r : reports) {
            Tell(*r.Pair.A, *r.Pair.B, r.Kind);
            Tell(*r.Pair.B, *r.Pair.A, r.Kind);
        }
    } catch (...) {
        --Delivering;
        throw;
    }
    --Delivering;
}

} // namespace engine
