/*
 * Holds a collider's triangle list and admits it only after checking its indices, whether it comes
 * from code or from content. Each accepted or emptied list gets a fresh version number, which
 * Describe() passes on with pointers to the vectors.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
uint64_t g_meshVersion = 0;
}

namespace {
// Empty when the indices fit the vertices, else what is wrong with them.
std::string CheckIndices(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) return "the index count must be a multiple of 3";
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) return "index " + std::to_string(i) + " is out of range";
    return {};
}
} // namespace

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (std::string error = CheckIndices(vertices, indices); !error.empty())
        throw ArgumentError("MeshCollider::SetTriangles: " + error);
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    // ShapeDesc compares the vectors' addresses, which stay the same here, so only the version
    // reveals new triangles.
    _version = ++g_meshVersion;
}

void MeshCollider::ValidateLoaded() {
    if (std::string error = CheckIndices(_vertices, _indices); !error.empty()) {
        Log::Error("MeshCollider on '{0}': {1}; the mesh is left empty", GetSceneObject().Path(), error);
        // The bad data is already in the members, so it is cleared; SetTriangles checks before
        // moving and keeps the old mesh.
        _vertices.clear();
        _indices.clear();
    }
    _version = ++g_meshVersion;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.ShapeKind = ShapeDesc::Kind::Mesh;
    d.Center = Center;
    // Points into this collider without copying, so the description must not outlive it.
    d.Vertices = &_vertices;
    d.Indices = &_indices;
    d.MeshVersion = _version;
    return d;
}

} // namespace engine
