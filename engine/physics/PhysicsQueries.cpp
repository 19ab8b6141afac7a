// PhysicsWorld queries and the Physics facade over the active scene's world.
#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Answers overlap and ray queries by merging two sources: Bullet's own world test, gathered
// through a callback collector, and the world's separate OverlapCast or RaycastCast list. Accepts
// filters both by collider, layer mask and trigger choice. The merged list is then sorted, with
// Sequence as the key or tie-break, and reduced to one entry per collider. World queries call
// SyncTransforms before they touch the Bullet world. The Physics functions forward to the active
// scene's world and give an empty result when no scene is active.
bool Accepts(const Collider* c, uint32_t mask, TriggerQuery triggers) {
    if (!c) return false;
    if (triggers == TriggerQuery::Ignore && c->IsTrigger) return false;
    // Layer n is bit n of the mask: with mask 8, layer 3 gives (8 >> 3) & 1 = 1 and passes, while
    // layer 2 gives 0.
    return (mask >> c->GetSceneObject().Layer()) & 1u;
}

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorldImpl& w, uint32_t mask, TriggerQuery t)
        : World(w), Mask(mask), Triggers(t) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports near misses with a positive gap; only touching or penetrating points
        // count as overlap.
        if (cp.getDistance() > 0) return 0;
        // One side is the query sphere; the other is what it touched.
        const bool firstIsQuery = w0->getCollisionObject()->getUserIndex() == int(ObjectKind::Query);
        // The index taken with the hit object must come from the same side, since it names the
        // child inside a compound body.
        const btCollisionObject* hit = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = World.ColliderOf(hit, firstIsQuery ? index1 : index0);
        // A collider is pushed once per contact point, so the list can hold repeats until
        // OverlapSphere removes them.
        if (Accepts(c, Mask, Triggers)) Found.push_back(c);
        return 0;
    }
    const PhysicsWorldImpl& World;
    uint32_t Mask;
    TriggerQuery Triggers;
    std::vector<Collider*> Found;
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorldImpl& w, uint32_t mask, TriggerQuery t)
        : World(w), Mask(mask), Triggers(t) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet carries the child index in m_triangleIndex; a hit without shape
        // info becomes -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = World.ColliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray at full length, so a filtered collider
        // does not hide those behind it.
        if (!Accepts(c, Mask, Triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hits.push_back({c, r.m_hitFraction, normal});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction; // collect all; the caller sorts
    }
    struct Hit {
        Collider* C;
        float Fraction;
        btVector3 Normal;
    };
    const PhysicsWorldImpl& World;
    uint32_t Mask;
    TriggerQuery Triggers;
    std::vector<Hit> Hits;
};

} // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
    SyncTransforms();
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe lives on the stack and is never added to the world; contactTest needs just its
    // shape and transform. The Query index is how the collector tells it from the object it
    // touched.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    probe.setUserIndex(int(ObjectKind::Query));
    OverlapCollector collector(*_impl, layerMask, triggers);
    _impl->World->contactTest(&probe, collector);
    std::vector<Collider*>& found = collector.Found;
    std::vector<Collider*> cast;
    _impl->OverlapCast(ToBt(center), radius, cast);
    for (Collider* c : cast)
        if (Accepts(c, layerMask, triggers)) found.push_back(c);
    // Sorting puts repeats of a collider side by side, which std::unique needs, and makes the
    // order independent of Bullet's reporting order.
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->Sequence() < b->Sequence(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // `found` is a reference to the collector's member, so without the move the vector would be
    // copied.
    return std::move(found);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 TriggerQuery triggers) {
    std::vector<RaycastHit> out;
    const Vector3 dir = math::Normalize(direction);
    // Written as a negated comparison so that a NaN distance is rejected along with zero and
    // negative ones.
    if (dir == math::Zero || !(maxDistance > 0)) return out;
    SyncTransforms();
    // The cap keeps the end point finite when a caller passes infinity as the distance.
    const float length = std::min(maxDistance, 1e7f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector(*_impl, layerMask, triggers);
    _impl->World->rayTest(from, to, collector);
    std::vector<CastRayHit> cast;
    _impl->RaycastCast(from, to, cast);
    // These fractions run along the same from-to segment as Bullet's, so both kinds of hit can be
    // sorted together.
    for (const CastRayHit& h : cast)
        if (Accepts(h.C, layerMask, triggers)) collector.Hits.push_back({h.C, h.Fraction, h.Normal});
    std::sort(collector.Hits.begin(), collector.Hits.end(), [](const auto& a, const auto& b) {
        return a.Fraction != b.Fraction ? a.Fraction < b.Fraction : a.C->Sequence() < b.C->Sequence();
    });
    // Hits are nearest first, so the first one seen for a collider is the one kept; later ones,
    // such as further triangles of a mesh, are skipped.
    for (const auto& h : collector.Hits) {
        if (std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.HitCollider == h.C; }))
            continue;
        Vector3 n = math::Normalize(FromBt(h.Normal));
        // `dir` has unit length, so a fraction scales straight to distance: length 50 and fraction
        // 0.2 give a hit 10 units from the origin.
        out.push_back({h.C, origin + dir * (length * h.Fraction), n, length * h.Fraction});
    }
    return out;
}

// Costs as much as RaycastAll, whose sorted result puts the nearest hit in front.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                TriggerQuery triggers) {
    std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty()) return std::nullopt;
    return all.front();
}

// --- Physics ---------------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              TriggerQuery triggers) {
    Scene* scene = Scene::Active();
    if (!scene) return {};
    return PhysicsWorld::Of(*scene).OverlapSphere(center, radius, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, TriggerQuery triggers) {
    Scene* scene = Scene::Active();
    if (!scene) return std::nullopt;
    return PhysicsWorld::Of(*scene).Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
    Scene* scene = Scene::Active();
    if (!scene) return {};
    return PhysicsWorld::Of(*scene).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

// Sets one bit per layer, so {0, 3} gives 1 | 8 = 9. Values outside 0 to 31 are ignored, since
// shifting a 32-bit value that far is undefined. An empty list gives 0, which matches no layer.
uint32_t Physics::LayerMask(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int l : layers)
        if (l >= 0 && l < 32) mask |= 1u << l;
    return mask;
}

} // namespace engine
