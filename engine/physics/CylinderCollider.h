#pragma once
// CylinderCollider: a cylinder along the local axis Direction of Height and Radius.
#include "engine/physics/AxialCollider.h"

namespace engine {

class CylinderCollider : public AxialCollider {
public:
    static void Reflect(TypeBuilder<CylinderCollider>& t);
    ShapeDesc Describe() const override { return DescribeAlongAxis(ShapeDesc::Kind::Cylinder); }
};

} // namespace engine
