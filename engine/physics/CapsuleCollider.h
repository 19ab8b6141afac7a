#pragma once
// CapsuleCollider: a capsule along the local axis Direction of total Height (caps included; never
// shorter than the sphere of Radius).
#include "engine/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider : public AxialCollider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
    ShapeDesc Describe() const override { return DescribeAlongAxis(ShapeDesc::Kind::Capsule); }
};

} // namespace engine
