#pragma once
// MeshCollider: a static triangle mesh (ground, ramps, level geometry) in the object's local
// space. Always static: it ignores any RigidBody above it (moving concave shapes are not
// simulated), though it follows transform writes. A mesh with no triangles takes no part.
// Content gives the triangles as "Vertices" ([x, y, z] each) and "Indices" (three per triangle);
// a bad index list is reported naming the object and leaves the mesh empty.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

template <class T> class TypeBuilder;

class MeshCollider : public Collider {
public:
    // Replaces the triangles: `indices` holds three vertex indices per triangle. Throws
    // ArgumentError when the index count is not a multiple of three or an index is out of range.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

    ShapeDesc Describe() const override;
    static void Reflect(TypeBuilder<MeshCollider>& t);

private:
    std::vector<Vector3> _vertices;
    std::vector<int> _indices;
    void ValidateLoaded();
    uint64_t _version = 0;
};

} // namespace engine
