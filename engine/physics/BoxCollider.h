#pragma once
// BoxCollider: an oriented box of full extents Size around Center. Default size 1 x 1 x 1.
#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class BoxCollider : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);
    Vector3 Size{1, 1, 1};

    ShapeDesc Describe() const override {
        ShapeDesc d;
        d.ShapeKind = ShapeDesc::Kind::Box;
        d.Center = Center;
        d.Size = Size;
        return d;
    }
};

} // namespace engine
