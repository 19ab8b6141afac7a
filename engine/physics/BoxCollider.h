#pragma once
// BoxCollider: an oriented box of full extents Size around Center. Default size 1 x 1 x 1.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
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
