#include "engine/physics/MeshCollider.h"

#include "engine/core/Errors.h"

namespace engine {
namespace {
uint64_t g_meshVersion = 0;
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) throw ArgumentError("MeshCollider::SetTriangles: the index count must be a multiple of 3");
    for (uint32_t i : indices)
        if (i >= vertices.size()) throw ArgumentError("MeshCollider::SetTriangles: index " + std::to_string(i) + " is out of range");
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _version = ++g_meshVersion;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.ShapeKind = ShapeDesc::Kind::Mesh;
    d.Center = Center;
    d.Vertices = &_vertices;
    d.Indices = &_indices;
    d.MeshVersion = _version;
    return d;
}

} // namespace engine
