#pragma once
// Mesh: triangle geometry shared by every renderer that draws it. Positions and normals per
// vertex, and one or more sub-meshes (index ranges into Indices), each drawn with the material of
// the same slot on the MeshRenderer. A mesh is immutable once built and shared as
// std::shared_ptr<const Mesh>; the GL backend uploads it on first use and frees its buffers when
// the last owner lets go.
//
// Primitives are unit-sized and centred on the origin, like an editor's built-in shapes:
// box 1×1×1, sphere diameter 1, cylinder diameter 1 and height 2, capsule diameter 1 and height 2,
// cone base diameter 1 and height 1 (apex up), plane 10×10 facing +y, quad 1×1 facing -z (its
// front is seen by a camera looking along +z). Each call returns the same shared instance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

struct MeshVertex {
    Vector3 Position{0, 0, 0};
    Vector3 Normal{0, 1, 0};
};

struct SubMesh {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});

    const std::string& Name() const { return _name; }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    // Never empty: a mesh built without sub-meshes has one covering every index.
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    // Axis-aligned bounds of the vertices in mesh space.
    const Vector3& BoundsMin() const { return _min; }
    const Vector3& BoundsMax() const { return _max; }

    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"; false for anything else.
    static bool ParsePrimitive(const std::string& name, PrimitiveType& out);

private:
    std::string _name;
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
    // A flat-shaded quad a-b-c-d, counter-clockwise when seen from its front.
    void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // Ends the current sub-mesh (if it holds any index) and starts a new one.
    void NextSubMesh();
    std::shared_ptr<const Mesh> Build(std::string name);

private:
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    uint32_t _subMeshStart = 0;
};

} // namespace engine
