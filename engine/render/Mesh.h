#pragma once
// Mesh: triangle geometry shared by every renderer that draws it (an asset). Positions and
// normals per vertex, and one or more sub-meshes (index ranges into Indices), each drawn with the
// material of the same slot on the MeshRenderer. Front faces wind clockwise seen from the front.
//
// Ownership: content meshes belong to the ContentStore, primitives to the render module (for the
// whole run), meshes built in code to whoever built them; renderers hold Ref<Mesh>. Geometry is
// fixed once built or loaded. The GL backend uploads a mesh on first use and frees its buffers
// once the mesh is gone.
//
// Content ("type": "Mesh"), either or both of:
//   "Parts": [{"Shape": "Box", "Position": [x,y,z], "Rotation": [ex,ey,ez], "Scale": [x,y,z],
//              "SubMesh": 0}, ...]                  primitives placed in the mesh's space
//   "Positions": [[x,y,z], ...], "Normals": [[x,y,z], ...] (optional: smooth normals are made),
//   "SubMeshes": [{"Indices": [i, j, k, ...]}, ...]  triangles by vertex index
// Bad indices or a normal count that does not match are logged with the mesh's path; the bad
// triangles (or the given normals) are left out.
//
// Primitives are unit-sized and centred on the origin, like an editor's built-in shapes:
// box 1×1×1, sphere diameter 1, cylinder diameter 1 and height 2, capsule diameter 1 and height 2,
// cone base diameter 1 and height 1 (apex up), plane 10×10 facing +y, quad 1×1 facing -z (its
// front is seen by a camera looking along +z). Each call returns the same shared instance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

template <class T> class TypeBuilder;

struct MeshVertex {
    Vector3 Position{0, 0, 0};
    Vector3 Normal{0, 1, 0};
};

struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

struct MeshPart {
    PrimitiveType Shape = PrimitiveType::Box;
    Vector3 Position{0, 0, 0};
    Quaternion Rotation{1, 0, 0, 0};
    Vector3 Scale{1, 1, 1};
    int SubMesh = 0;
    static void Reflect(TypeBuilder<MeshPart>& t);
};

struct MeshIndexList {
    std::vector<int> Indices;
    static void Reflect(TypeBuilder<MeshIndexList>& t);
};

class Mesh : public Asset {
public:
    Mesh() = default;
    // Throws ArgumentError when an index is past the vertices or a sub-mesh past the indices.
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static void Reflect(TypeBuilder<Mesh>& t);
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    // Never empty: a mesh built without sub-meshes has one covering every index.
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    // Axis-aligned bounds of the vertices in mesh space.
    const Vector3& BoundsMin() const { return _min; }
    const Vector3& BoundsMax() const { return _max; }

    // The shared primitive mesh; null for PrimitiveType::None.
    static Mesh* Primitive(PrimitiveType type);

private:
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes);
    void BuildFromContent();

    std::vector<MeshPart> _parts;
    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<MeshIndexList> _subMeshLists;

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Vector3 _min{0, 0, 0};
    Vector3 _max{0, 0, 0};
};

// Builds meshes from a list of triangles; shared by the primitives and the mesh-asset loader.
class MeshBuilder {
public:
    // Adds a vertex and returns its index.
    uint32_t Vertex(const Vector3& position, const Vector3& normal);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Appends a whole mesh transformed by `transform` (normals by its inverse transpose).
    void Append(const Mesh& mesh, const Matrix4& transform);
    // A flat-shaded quad a-b-c-d, counter-clockwise when seen from its front.
    void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // Ends the current sub-mesh (if it holds any index) and starts a new one.
    void NextSubMesh();
    std::unique_ptr<Mesh> Build();
    // What Build would return, as the three lists (the builder is emptied).
    void Take(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, std::vector<SubMesh>& subMeshes);
    size_t VertexCount() const { return _vertices.size(); }

private:
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    uint32_t _subMeshStart = 0;
};

} // namespace engine
