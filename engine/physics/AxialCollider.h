#pragma once
// AxialCollider: the shared shape of the round colliders built along one local axis: Direction
// (0 = x, 1 = y, 2 = z), a Radius and a Height. Defaults: radius 0.5, height 2, along y. The
// concrete kinds say what the Height counts (see CapsuleCollider and CylinderCollider).
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class AxialCollider : public Collider {
public:
    static void Reflect(TypeBuilder<AxialCollider>& t);
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;

protected:
    ShapeDesc DescribeAlongAxis(ShapeDesc::Kind kind) const {
        ShapeDesc d;
        d.ShapeKind = kind;
        d.Center = Center;
        d.Radius = Radius;
        d.Height = Height;
        d.Direction = Direction;
        return d;
    }
};

} // namespace engine
