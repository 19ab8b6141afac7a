// PhysicsWorldImpl, part four: sphere triggers cast along their path (SphereCollider's
// CastAlongPath). They hold no Bullet object, so they cost the broadphase nothing while they fly:
// at each step the segment each one moved is tested against the broadphase, widened by the
// sphere's reach, and every shape that comes within that reach of the segment is a contact, with
// the fraction of the path at which the sphere first touched it. Boxes, spheres, capsules and
// cylinders are measured exactly here; any other shape (a triangle mesh) goes through Bullet's
// contact test and convex sweep. The queries see the cast triggers too (they are not in Bullet's
// world, so the queries ask here).
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A convex primitive in its own space: its bounds and its distance to a point.
struct Primitive {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Other };
    Kind Shape = Kind::Other;
    btVector3 Half{0, 0, 0};
    float Radius = 0;
    float HalfHeight = 0; // capsule: half the distance between the cap centres; cylinder: half height
    int Axis = 1;

    static Primitive Of(const btCollisionShape& shape) {
        Primitive p;
        switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            p.Shape = Kind::Box;
            p.Half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            p.Shape = Kind::Sphere;
            p.Radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            p.Shape = Kind::Capsule;
            p.Radius = capsule.getRadius();
            p.HalfHeight = capsule.getHalfHeight();
            p.Axis = capsule.getUpAxis();
            p.Half.setValue(p.Radius, p.Radius, p.Radius);
            p.Half[p.Axis] += p.HalfHeight;
            break;
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& cylinder = static_cast<const btCylinderShape&>(shape);
            p.Shape = Kind::Cylinder;
            p.Radius = cylinder.getRadius();
            p.Axis = cylinder.getUpAxis();
            p.Half = cylinder.getHalfExtentsWithMargin();
            p.HalfHeight = p.Half[p.Axis];
            break;
        }
        default:
            break;
        }
        return p;
    }

    // 0 inside.
    float Distance(const btVector3& q) const {
        switch (Shape) {
        case Kind::Box:
            return btVector3(std::max(std::abs(q.x()) - Half.x(), 0.0f),
                             std::max(std::abs(q.y()) - Half.y(), 0.0f),
                             std::max(std::abs(q.z()) - Half.z(), 0.0f))
                .length();
        case Kind::Sphere:
            return std::max(q.length() - Radius, 0.0f);
        case Kind::Capsule: {
            btVector3 off = q;
            off[Axis] -= std::clamp(q[Axis], -HalfHeight, HalfHeight);
            return std::max(off.length() - Radius, 0.0f);
        }
        case Kind::Cylinder: {
            btVector3 radial = q;
            radial[Axis] = 0;
            const float out = std::max(radial.length() - Radius, 0.0f);
            const float along = std::max(std::abs(q[Axis]) - HalfHeight, 0.0f);
            return std::sqrt(out * out + along * along);
        }
        case Kind::Other:
            break;
        }
        return 0;
    }
};

// The span of the segment a + t d, t in [0, 1], inside the box of half extents `half`; empty
// (Lo > Hi) when the segment misses the box.
struct Span {
    float Lo = 0, Hi = 1;
};

Span Clip(const btVector3& a, const btVector3& d, const btVector3& half) {
    Span span;
    for (int i = 0; i < 3; ++i) {
        // Along an axis it does not move on, the segment is inside the slab everywhere or nowhere.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(a[i]) > half[i]) return {1, 0};
            continue;
        }
        const float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        span = {std::max(span.Lo, std::min(t0, t1)), std::min(span.Hi, std::max(t0, t1))};
    }
    return span;
}

// The first fraction of the segment a + t d (the primitive's space) at which the segment comes
// within `reach` of the primitive, or -1 when it never does.
float FirstTouch(const Primitive& p, const btVector3& a, const btVector3& d, float reach) {
    if (p.Shape == Primitive::Kind::Sphere) {
        const float r = p.Radius + reach;
        const float c = a.length2() - r * r;
        if (c <= 0) return 0;
        const float dd = d.length2(), b = a.dot(d);
        const float disc = b * b - dd * c;
        if (dd < 1e-12f || b >= 0 || disc < 0) return -1;
        const float t = (-b - std::sqrt(disc)) / dd;
        return t <= 1 ? t : -1;
    }
    const Span span = Clip(a, d, p.Half + btVector3(reach, reach, reach));
    if (span.Lo > span.Hi) return -1;
    auto gap = [&](float t) { return p.Distance(a + d * t) - reach; };
    if (gap(span.Lo) <= 1e-6f) return span.Lo; // in through a face: the usual hit
    // The distance to a convex shape is convex along a line: halve the span toward the side the
    // distance falls to until a point within reach turns up, then halve back to the first one.
    const float step = 1e-4f * (span.Hi - span.Lo);
    float lo = span.Lo, hi = span.Hi, within = -1;
    for (int i = 0; i < 32 && within < 0; ++i) {
        const float m = 0.5f * (lo + hi);
        if (gap(m) <= 0)
            within = m;
        else
            (gap(m + step) < gap(m) ? lo : hi) = m;
    }
    float outside = span.Lo;
    for (int i = 0; i < 24 && within >= 0; ++i) {
        const float m = 0.5f * (outside + within);
        (gap(m) <= 0 ? within : outside) = m;
    }
    return within;
}

struct Touching final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= TouchDistance) Hit = true;
        return 0;
    }
    bool Hit = false;
};

float SphereRadius(const ColliderSlot& s) {
    return static_cast<const btSphereShape&>(*s.Shape).getRadius();
}

using CellRange = CastGrid::Cells;

// The cell of a coordinate: floor(v / cell), kept within a million cells of the origin.
int CellOf(float v, float cell) {
    const float c = std::clamp(v / cell, -1e6f, 1e6f);
    const int i = int(c);
    return i - (c < float(i));
}

CellRange CellsOf(const btVector3& lo, const btVector3& hi, float cell) {
    CellRange r;
    for (int i = 0; i < 3; ++i) {
        r.Lo[i] = CellOf(lo[i], cell);
        r.Hi[i] = CellOf(hi[i], cell);
    }
    return r;
}

uint32_t BucketOf(int x, int y, int z, uint32_t buckets) {
    return (uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u) & (buckets - 1);
}

template <class F> void ForEachCell(const CellRange& r, F&& f) {
    for (int x = r.Lo[0]; x <= r.Hi[0]; ++x)
        for (int y = r.Lo[1]; y <= r.Hi[1]; ++y)
            for (int z = r.Lo[2]; z <= r.Hi[2]; ++z)
                f(x, y, z);
}

bool Overlaps(const btBroadphaseProxy& p, const btVector3& lo, const btVector3& hi) {
    return p.m_aabbMin.x() <= hi.x() && p.m_aabbMax.x() >= lo.x() && p.m_aabbMin.y() <= hi.y() &&
           p.m_aabbMax.y() >= lo.y() && p.m_aabbMin.z() <= hi.z() && p.m_aabbMax.z() >= lo.z();
}

} // namespace

void CastGrid::Build(const btCollisionObjectArray& objects) {
    // Counting sort into the buckets: count, add up, then fill.
    _start.assign(Buckets + 1, 0);
    _large.clear();
    _ranges.clear();
    for (int i = 0; i < objects.size(); ++i) {
        const btBroadphaseProxy& p = *objects[i]->getBroadphaseHandle();
        const CellRange r = CellsOf(p.m_aabbMin, p.m_aabbMax, Cell);
        if (r.Count() > MaxCells) {
            _large.push_back(objects[i]);
            continue;
        }
        _ranges.push_back({objects[i], r});
        ForEachCell(r, [&](int x, int y, int z) { ++_start[BucketOf(x, y, z, Buckets) + 1]; });
    }
    for (uint32_t b = 0; b < Buckets; ++b)
        _start[b + 1] += _start[b];
    _entries.resize(_start[Buckets]);
    _fill.assign(_start.begin(), _start.end() - 1);
    for (const auto& [object, r] : _ranges)
        ForEachCell(r, [&](int x, int y, int z) { _entries[_fill[BucketOf(x, y, z, Buckets)]++] = object; });
}

void CastGrid::Query(const btVector3& lo, const btVector3& hi,
                     std::vector<const btCollisionObject*>& out) const {
    auto consider = [&](const btCollisionObject* o) {
        if (Overlaps(*o->getBroadphaseHandle(), lo, hi) && std::find(out.begin(), out.end(), o) == out.end())
            out.push_back(o);
    };
    for (const btCollisionObject* o : _large)
        consider(o);
    ForEachCell(CellsOf(lo, hi, Cell), [&](int x, int y, int z) {
        const uint32_t b = BucketOf(x, y, z, Buckets);
        for (uint32_t e = _start[b]; e < _start[b + 1]; ++e)
            consider(_entries[e]);
    });
}

bool PhysicsWorldImpl::CastsAlongPath(const ColliderSlot& s) {
    return s.Trigger && !s.Body && s.Desc.ShapeKind == ShapeDesc::Kind::Sphere && s.Desc.CastAlongPath;
}

void PhysicsWorldImpl::StartPathHere(ColliderSlot& s) {
    s.StepPose = ShapePose(s);
    s.HasStepPose = true;
}

void PhysicsWorldImpl::CastTriggers(std::vector<ContactPair>& out) {
    if (std::none_of(Colliders.begin(), Colliders.end(), [](const auto& s) { return s->Cast; })) return;
    Grid.Build(World->getCollisionObjectArray());
    for (auto& s : Colliders)
        if (s->Cast) CastOne(*s, out);
}

void PhysicsWorldImpl::CastOne(ColliderSlot& s, std::vector<ContactPair>& out) {
    const float radius = SphereRadius(s);
    const btVector3 to = s.Pose.getOrigin();
    const btVector3 from = s.HasStepPose ? s.StepPose.getOrigin() : to;
    const float reach = radius + TouchDistance;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btVector3 widen(reach, reach, reach);
    CastCandidates.clear();
    Grid.Query(lo - widen, hi + widen, CastCandidates);

    const int layer = s.Owner->GetSceneObject().Layer();
    auto touch = [&](Collider& other, const btCollisionObject& object, const btCollisionShape& shape,
                     const btTransform& pose) {
        const Primitive p = Primitive::Of(shape);
        float t;
        if (p.Shape != Primitive::Kind::Other) {
            t = FirstTouch(p, pose.invXform(from), pose.getBasis().transpose() * (to - from), reach);
        } else {
            // Anything else is left to Bullet: touching where the path starts, else its sweep.
            btSphereShape probe(radius);
            btCollisionObject start;
            start.setCollisionShape(&probe);
            start.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
            Touching touching;
            World->contactPairTest(&start, const_cast<btCollisionObject*>(&object), touching);
            t = touching.Hit ? 0 : -1;
            if (!touching.Hit && from.distance2(to) > 1e-12f) {
                btCollisionWorld::ClosestConvexResultCallback first(from, to);
                btCollisionWorld::objectQuerySingle(
                    &probe, start.getWorldTransform(), btTransform(btQuaternion::getIdentity(), to),
                    const_cast<btCollisionObject*>(&object), &shape, pose, first, 0);
                if (first.hasHit()) t = first.m_closestHitFraction;
            }
        }
        if (t < 0) return;
        ContactPair pair = MakePair(s.Owner, &other, true);
        pair.CastSeq = s.Owner->Sequence();
        pair.Fraction = t;
        out.push_back(pair);
    };
    for (const btCollisionObject* o : CastCandidates) {
        if (o->getUserIndex() == int(ObjectKind::Collider)) {
            auto* other = static_cast<const ColliderSlot*>(o->getUserPointer());
            if (LayersCollide(layer, other->Owner->GetSceneObject().Layer()))
                touch(*other->Owner, *o, *other->Shape, o->getWorldTransform());
        } else if (o->getUserIndex() == int(ObjectKind::Body)) {
            auto* body = static_cast<const BodySlot*>(o->getUserPointer());
            if (!LayersCollide(layer, body->Owner->GetSceneObject().Layer())) continue;
            for (const ColliderSlot* part : body->Colliders)
                if (part->InCompound() && part->ChildIndex >= 0)
                    touch(*part->Owner, *o, *body->Compound->getChildShape(part->ChildIndex),
                          o->getWorldTransform() * body->Compound->getChildTransform(part->ChildIndex));
        }
    }
}

void PhysicsWorldImpl::OverlapCast(const btVector3& center, float radius, std::vector<Collider*>& out) const {
    for (const auto& s : Colliders)
        if (s->Cast && s->Pose.getOrigin().distance(center) <= SphereRadius(*s) + radius)
            out.push_back(s->Owner);
}

void PhysicsWorldImpl::RaycastCast(const btVector3& from, const btVector3& to,
                                   std::vector<CastRayHit>& out) const {
    const btVector3 d = to - from;
    for (const auto& s : Colliders) {
        if (!s->Cast) continue;
        // A ray that starts inside the sphere leaves it and does not hit it, as with Bullet's shapes.
        const float t = FirstTouch(Primitive::Of(*s->Shape), from - s->Pose.getOrigin(), d, 0);
        if (t <= 0) continue;
        out.push_back({s->Owner, t, (from + d * t - s->Pose.getOrigin()).normalized()});
    }
}

} // namespace engine
