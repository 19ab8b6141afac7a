#pragma once
// SphereCollider: a sphere of Radius around Center; scaled by the largest axis of the object's
// lossy scale. Default radius 0.5.
//
// CastAlongPath (triggers without a body only; default off): the trigger is kept out of the
// physics world's broadphase and, at every fixed step, cast along the path its transform moved
// since the previous step instead (from where it stood at that step, or from where StartPathHere
// put it, to where it stands now; where it stands when it has no previous step). What the cast
// touches is its contact set of the step, reported as begin, stay and end like any other
// trigger's, nearest along the path first. It is the cheap form for the many small, fast movers
// that only need to know what they ran into (projectiles): it touches every other collider,
// triggers included, but never another trigger cast along its path.
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);
    float Radius = 0.5f;
    bool CastAlongPath = false;

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.ShapeKind = ShapeDesc::Kind::Sphere;
        d.Center = Center;
        d.Radius = Radius;
        d.CastAlongPath = CastAlongPath;
        return d;
    }
};

} // namespace engine
