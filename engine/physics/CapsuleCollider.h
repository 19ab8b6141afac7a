#pragma once
// CapsuleCollider: a capsule along the local axis Direction (0 = x, 1 = y, 2 = z) of total
// Height (caps included; never shorter than the sphere of Radius). Defaults: radius 0.5,
// height 2, along y.
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.ShapeKind = ShapeDesc::Kind::Capsule;
        d.Center = Center;
        d.Radius = Radius;
        d.Height = Height;
        d.Direction = Direction;
        return d;
    }
};

} // namespace engine
