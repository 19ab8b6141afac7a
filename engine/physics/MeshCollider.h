#pragma once
// MeshCollider: a static triangle mesh (ground, ramps, level geometry) in the object's local
// space. Always static: it ignores any RigidBody above it (moving concave shapes are not
// simulated), though it follows transform writes. A mesh with no triangles takes no part.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    // Replaces the triangles: `indices` holds three vertex indices per triangle. Throws
    // ArgumentError when the index count is not a multiple of three or an index is out of range.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

    ShapeDesc Describe() const override;

private:
    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
    uint64_t _version = 0;
};

} // namespace engine
