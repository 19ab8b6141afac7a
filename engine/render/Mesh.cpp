/*
 * Builds triangle meshes from arrays given in code, from content fields, or as built-in shapes.
 * Content and shapes both go through MeshBuilder, which collects vertices and indices, normalizes
 * normals, settles each triangle's winding and cuts the index list into sub-meshes. Every route
 * ends in SetGeometry, which stores the arrays and derives the bounds. Primitive generates the
 * shapes once and shares them, and content parts are transformed copies of those.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

// Validates everything before storing anything, because SetGeometry itself does no checking.
Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    for (uint32_t i : indices)
        if (i >= vertices.size())
            throw ArgumentError("Mesh: index " + std::to_string(i) + " is past its " + std::to_string(vertices.size()) +
                                " vertices");
    // The sum is taken in 64 bits: a first index of 4294967295 plus a count of 2 would wrap to 1
    // in 32 bits and pass the test.
    for (const SubMesh& sub : subMeshes)
        if (uint64_t(sub.FirstIndex) + sub.IndexCount > indices.size())
            throw ArgumentError("Mesh: a sub-mesh runs past its indices");
    SetGeometry(std::move(vertices), std::move(indices), std::move(subMeshes));
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
                       std::vector<SubMesh> subMeshes) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _subMeshes = std::move(subMeshes);
    // A mesh always has at least one sub-mesh; without a given list, one covers all indices.
    if (_subMeshes.empty()) _subMeshes.push_back({0, uint32_t(_indices.size())});
    _min = _max = Vector3(0);
    if (_vertices.empty()) return;
    // Starts from a real vertex so the origin is not pulled into the bounds: x values from 3 to 5
    // give 3..5, not 0..5. An empty mesh keeps the zero bounds set above.
    _min = _max = _vertices[0].Position;
    for (const MeshVertex& v : _vertices) {
        _min = glm::min(_min, v.Position);
        _max = glm::max(_max, v.Position);
    }
}

void MeshPart::Reflect(TypeBuilder<MeshPart>& t) {
    t.Field("Shape", &MeshPart::Shape)
        .Field("Position", &MeshPart::Position)
        .Field("Rotation", &MeshPart::Rotation)
        .Field("Scale", &MeshPart::Scale)
        .Field("SubMesh", &MeshPart::SubMesh);
}

void MeshIndexList::Reflect(TypeBuilder<MeshIndexList>& t) { t.Field("Indices", &MeshIndexList::Indices); }

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
    t.Field("Parts", &Mesh::_parts)
        .Field("Positions", &Mesh::_positions)
        .Field("Normals", &Mesh::_normals)
        .Field("SubMeshes", &Mesh::_subMeshLists)
        .OnLoaded(&Mesh::BuildFromContent);
}

// Turns the loaded fields into geometry. Bad input is logged and skipped rather than thrown, so
// the rest of the mesh still loads. Each sub-mesh takes the triangles of its index list first,
// then the parts that name it.
void Mesh::BuildFromContent() {
    const std::string where = AssetPath().empty() ? std::string("a mesh asset") : "mesh '" + AssetPath() + "'";
    int subCount = std::max<int>(1, int(_subMeshLists.size()));
    // Parts may name sub-meshes beyond the index lists: two lists and a part with SubMesh 3 give
    // four sub-meshes, and number 2 stays empty if no part uses it.
    for (const MeshPart& p : _parts) subCount = std::max(subCount, p.SubMesh + 1);
    bool ownNormals = !_normals.empty();
    if (ownNormals && _normals.size() != _positions.size()) {
        Log::Error("{0}: {1} normals for {2} positions; smooth normals are made instead", where, _normals.size(),
                   _positions.size());
        ownNormals = false;
    }
    // Without given normals each vertex gets the sum of its faces' normals (clockwise winding).
    std::vector<Vector3> normals(_positions.size(), Vector3(0));
    // The negative test has to come first, since the cast to size_t would turn -1 into a huge
    // number.
    auto valid = [&](const std::vector<int>& list, size_t i) {
        for (size_t k = i; k < i + 3; ++k)
            if (list[k] < 0 || size_t(list[k]) >= _positions.size()) return false;
        return true;
    };
    // Sums over all lists before any vertex is emitted, so a position shared between sub-meshes
    // gets the same normal in each and shades without a seam. The cross product is left
    // unnormalized, which gives larger faces more weight. Bad triangles are skipped silently here
    // because the loop below logs them.
    for (const MeshIndexList& list : _subMeshLists)
        for (size_t i = 0; i + 2 < list.Indices.size(); i += 3)
            if (valid(list.Indices, i)) {
                const Vector3& a = _positions[size_t(list.Indices[i])];
                Vector3 n = glm::cross(_positions[size_t(list.Indices[i + 1])] - a, _positions[size_t(list.Indices[i + 2])] - a);
                for (size_t k = i; k < i + 3; ++k) normals[size_t(list.Indices[k])] += n;
            }
    MeshBuilder b;
    for (int s = 0; s < subCount; ++s) {
        if (s > 0) b.NextSubMesh();
        // Each list gets its own copy of all positions, so its indices must be shifted by the
        // vertices already in the builder. If sub-mesh 0 produced 100 vertices, index 5 of the
        // next list becomes 105.
        uint32_t base = uint32_t(b.VertexCount());
        if (size_t(s) < _subMeshLists.size()) {
            const std::vector<int>& list = _subMeshLists[size_t(s)].Indices;
            for (size_t v = 0; v < _positions.size(); ++v) b.Vertex(_positions[v], ownNormals ? _normals[v] : normals[v]);
            if (list.size() % 3 != 0)
                Log::Error("{0}: SubMeshes[{1}] has {2} indices, not a multiple of 3; the rest is left out", where, s,
                           list.size());
            // Written as i + 2 < size because size() - 2 would wrap around for a list of fewer
            // than two indices.
            for (size_t i = 0; i + 2 < list.size(); i += 3) {
                if (!valid(list, i)) {
                    Log::Error("{0}: SubMeshes[{1}].Indices[{2}]: a triangle names a vertex past the {3} positions; "
                               "it is left out", where, s, i, _positions.size());
                    continue;
                }
                b.Triangle(base + uint32_t(list[i]), base + uint32_t(list[i + 1]), base + uint32_t(list[i + 2]));
            }
        }
        for (const MeshPart& p : _parts)
            if (p.SubMesh == s && p.Shape != PrimitiveType::None)
                b.Append(*Primitive(p.Shape), math::TRS(p.Position, p.Rotation, p.Scale));
    }
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    b.Take(vertices, indices, subMeshes);
    SetGeometry(std::move(vertices), std::move(indices), std::move(subMeshes));
}

uint32_t MeshBuilder::Vertex(const Vector3& position, const Vector3& normal) {
    _vertices.push_back({position, math::Normalize(normal)});
    return uint32_t(_vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    // Front faces wind clockwise seen from the front (y up, +z forward), which makes
    // cross(b - a, c - a) point out of the face; the vertex normals decide which side that is,
    // so generators only need to get the normals right.
    const Vector3& pa = _vertices[a].Position;
    Vector3 face = glm::cross(_vertices[b].Position - pa, _vertices[c].Position - pa);
    Vector3 normal = _vertices[a].Normal + _vertices[b].Normal + _vertices[c].Normal;
    // Swapping two corners reverses the winding. This also corrects mirrored parts: a scale of -1
    // on one axis turns the faces over, while the transformed normals still point outward.
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    _indices.insert(_indices.end(), {a, b, c});
}

// Adds the whole mesh to the sub-mesh being built; the source's own sub-mesh divisions are not
// carried over.
void MeshBuilder::Append(const Mesh& mesh, const Matrix4& transform) {
    // The inverse transpose keeps normals perpendicular under non-uniform scale: stretching x by 2
    // halves a normal's x part before Vertex normalizes it.
    glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    uint32_t base = uint32_t(_vertices.size());
    for (const MeshVertex& v : mesh.Vertices())
        Vertex(Vector3(transform * Vector4(v.Position, 1.0f)), normalMatrix * v.Normal);
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) Triangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
}

// Corners must run clockwise as seen from the visible side. The normal is derived from that order,
// so Triangle cannot correct a quad given the wrong way round. The four vertices belong to this
// quad alone, which keeps its edges sharp.
void MeshBuilder::FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Vector3 n = math::Normalize(glm::cross(b - a, c - a));
    uint32_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

// Closes the current sub-mesh and starts the next at the same index. After 36 indices the first is
// {0, 36}; closing again after 6 more gives {36, 6}.
void MeshBuilder::NextSubMesh() {
    uint32_t end = uint32_t(_indices.size());
    _subMeshes.push_back({_subMeshStart, end - _subMeshStart});
    _subMeshStart = end;
}

// Moves the result out and resets the builder, so it can be used again from empty.
void MeshBuilder::Take(std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                       std::vector<SubMesh>& subMeshes) {
    // The last sub-mesh is still open if any were closed before it. With none closed the list
    // stays empty, and SetGeometry makes the single sub-mesh.
    if (!_subMeshes.empty()) NextSubMesh();
    vertices = std::move(_vertices);
    indices = std::move(_indices);
    subMeshes = std::move(_subMeshes);
    *this = MeshBuilder();
}

std::unique_ptr<Mesh> MeshBuilder::Build() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Take(vertices, indices, subMeshes);
    return std::make_unique<Mesh>(std::move(vertices), std::move(indices), std::move(subMeshes));
}

namespace {
constexpr int Segments = 24;

// A surface of revolution around y: `profile(t)` gives (radius, y, normal radial part, normal y)
// for t in [0, 1] over `rings` rings.
void Revolve(MeshBuilder& b, int rings, const std::function<glm::vec4(float)>& profile) {
    std::vector<uint32_t> prev, cur;
    for (int r = 0; r <= rings; ++r) {
        glm::vec4 p = profile(float(r) / float(rings));
        cur.clear();
        // Runs one step past the last segment, so each ring has 25 vertices, the first and last at
        // the same place up to rounding.
        for (int s = 0; s <= Segments; ++s) {
            float a = 2 * math::Pi * float(s) / Segments;
            float cx = std::sin(a), cz = std::cos(a);
            cur.push_back(b.Vertex({p.x * cx, p.y, p.x * cz}, {p.z * cx, p.w, p.z * cz}));
        }
        // Joins this ring to the previous one with two triangles per segment. Their corner order
        // does not matter, since Triangle orients them by the profile's normals.
        if (r > 0)
            for (int s = 0; s < Segments; ++s) {
                b.Triangle(prev[s], cur[s], cur[s + 1]);
                b.Triangle(prev[s], cur[s + 1], prev[s + 1]);
            }
        prev.swap(cur);
    }
}

// A flat cap with its own vertices, so its normals do not blend with those of the side it closes.
void Disc(MeshBuilder& b, float y, float radius, float normalY) {
    uint32_t centre = b.Vertex({0, y, 0}, {0, normalY, 0});
    uint32_t last = 0;
    for (int s = 0; s <= Segments; ++s) {
        float a = 2 * math::Pi * float(s) / Segments;
        uint32_t v = b.Vertex({radius * std::sin(a), y, radius * std::cos(a)}, {0, normalY, 0});
        if (s > 0) b.Triangle(centre, last, v);
        last = v;
    }
}

std::unique_ptr<Mesh> MakeBox() {
    MeshBuilder b;
    const float h = 0.5f;
    auto p = [h](float x, float y, float z) { return Vector3(x * h, y * h, z * h); };
    b.FlatQuad(p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), p(-1, -1, -1)); // -z
    b.FlatQuad(p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), p(1, -1, 1));     // +z
    b.FlatQuad(p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), p(-1, -1, 1)); // -x
    b.FlatQuad(p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), p(1, -1, -1));     // +x
    b.FlatQuad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));     // +y
    b.FlatQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)); // -y
    return b.Build();
}

std::unique_ptr<Mesh> MakeSphere() {
    MeshBuilder b;
    Revolve(b, 16, [](float t) {
        float phi = math::Pi * t; // 0 at the bottom pole
        float r = std::sin(phi), y = -std::cos(phi);
        // Position is scaled to radius 0.5 while the normal keeps unit length: at t = 0.5 the
        // radius is 0.5, y is 0 and the normal points straight outward.
        return glm::vec4(0.5f * r, 0.5f * y, r, y);
    });
    return b.Build();
}

std::unique_ptr<Mesh> MakeCylinder() {
    MeshBuilder b;
    Revolve(b, 1, [](float t) { return glm::vec4(0.5f, -1 + 2 * t, 1, 0); });
    Disc(b, 1, 0.5f, 1);
    Disc(b, -1, 0.5f, -1);
    return b.Build();
}

std::unique_ptr<Mesh> MakeCapsule() {
    MeshBuilder b;
    // Two hemispheres of radius 0.5 joined by a straight part from y = -0.5 to 0.5.
    const int half = 8;
    // Rings 8 and 9 both get phi = pi / 2, one at y = -0.5 and the other at 0.5, so the band
    // between them is the straight part. Rounding recovers the whole ring number from t.
    Revolve(b, 2 * half + 1, [](float t) {
        int ring = int(std::lround(t * (2 * half + 1)));
        bool top = ring > half;
        float phi = math::Pi * float(top ? ring - 1 : ring) / float(2 * half);
        float r = std::sin(phi), y = -std::cos(phi);
        return glm::vec4(0.5f * r, 0.5f * y + (top ? 0.5f : -0.5f), r, y);
    });
    return b.Build();
}

std::unique_ptr<Mesh> MakeCone() {
    MeshBuilder b;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    Vector3 n = math::Normalize({1, 0.5f, 0});
    // At t = 1 the radius is 0, but the apex ring still has a separate vertex per segment, so each
    // keeps its own side normal.
    Revolve(b, 1, [n](float t) { return glm::vec4(0.5f * (1 - t), -0.5f + t, n.x, n.y); });
    Disc(b, -0.5f, 0.5f, -1);
    return b.Build();
}

std::unique_ptr<Mesh> MakePlane() {
    MeshBuilder b;
    b.FlatQuad({-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5});
    return b.Build();
}

std::unique_ptr<Mesh> MakeQuad() {
    MeshBuilder b;
    b.FlatQuad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0});
    return b.Build();
}
} // namespace

// Returns a shared mesh that the static array owns, so callers must not delete it. The first call
// builds all the shapes, and the Make functions must therefore not call back into Primitive.
// Entries must stay in the order of the PrimitiveType values; index 0 and values outside the array
// give null.
Mesh* Mesh::Primitive(PrimitiveType type) {
    static const std::unique_ptr<Mesh> meshes[] = {nullptr,      MakeBox(),  MakeSphere(), MakeCylinder(),
                                                   MakeCapsule(), MakeCone(), MakePlane(),  MakeQuad()};
    int i = int(type);
    return i >= 0 && i < int(std::size(meshes)) ? meshes[i].get() : nullptr;
}

} // namespace engine
