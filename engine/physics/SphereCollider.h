#pragma once
// SphereCollider: a sphere of Radius around Center; scaled by the largest axis of the object's
// lossy scale. Default radius 0.5.
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class SphereCollider : public Collider {
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);
    float Radius = 0.5f;

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.ShapeKind = ShapeDesc::Kind::Sphere;
        d.Center = Center;
        d.Radius = Radius;
        return d;
    }
};

} // namespace engine
