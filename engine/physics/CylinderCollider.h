#pragma once
// CylinderCollider: a cylinder along the local axis Direction (0 = x, 1 = y, 2 = z) of Height and
// Radius. Defaults: radius 0.5, height 2, along y.
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class CylinderCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CylinderCollider>& t);
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.ShapeKind = ShapeDesc::Kind::Cylinder;
        d.Center = Center;
        d.Radius = Radius;
        d.Height = Height;
        d.Direction = Direction;
        return d;
    }
};

} // namespace engine
