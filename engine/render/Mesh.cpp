#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>

#include "engine/core/Errors.h"

namespace engine {

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : _name(std::move(name)), _vertices(std::move(vertices)), _indices(std::move(indices)),
      _subMeshes(std::move(subMeshes)) {
    for (uint32_t i : _indices)
        if (i >= _vertices.size())
            throw ArgumentError("mesh '" + _name + "': index " + std::to_string(i) + " is past its " +
                                std::to_string(_vertices.size()) + " vertices");
    if (_subMeshes.empty()) _subMeshes.push_back({0, uint32_t(_indices.size())});
    for (const SubMesh& s : _subMeshes)
        if (uint64_t(s.FirstIndex) + s.IndexCount > _indices.size())
            throw ArgumentError("mesh '" + _name + "': a sub-mesh runs past its indices");
    if (_vertices.empty()) return;
    _min = _max = _vertices[0].Position;
    for (const MeshVertex& v : _vertices) {
        _min = glm::min(_min, v.Position);
        _max = glm::max(_max, v.Position);
    }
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
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    _indices.insert(_indices.end(), {a, b, c});
}

void MeshBuilder::FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Vector3 n = math::Normalize(glm::cross(b - a, c - a));
    uint32_t ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

void MeshBuilder::NextSubMesh() {
    uint32_t end = uint32_t(_indices.size());
    if (end == _subMeshStart) return;
    _subMeshes.push_back({_subMeshStart, end - _subMeshStart});
    _subMeshStart = end;
}

std::shared_ptr<const Mesh> MeshBuilder::Build(std::string name) {
    if (!_subMeshes.empty()) NextSubMesh();
    auto mesh = std::make_shared<const Mesh>(std::move(name), std::move(_vertices), std::move(_indices),
                                             std::move(_subMeshes));
    *this = MeshBuilder();
    return mesh;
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
        for (int s = 0; s <= Segments; ++s) {
            float a = 2 * math::Pi * float(s) / Segments;
            float cx = std::sin(a), cz = std::cos(a);
            cur.push_back(b.Vertex({p.x * cx, p.y, p.x * cz}, {p.z * cx, p.w, p.z * cz}));
        }
        if (r > 0)
            for (int s = 0; s < Segments; ++s) {
                b.Triangle(prev[s], cur[s], cur[s + 1]);
                b.Triangle(prev[s], cur[s + 1], prev[s + 1]);
            }
        prev.swap(cur);
    }
}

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

std::shared_ptr<const Mesh> MakeBox() {
    MeshBuilder b;
    const float h = 0.5f;
    auto p = [h](float x, float y, float z) { return Vector3(x * h, y * h, z * h); };
    b.FlatQuad(p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), p(-1, -1, -1)); // -z
    b.FlatQuad(p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), p(1, -1, 1));     // +z
    b.FlatQuad(p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), p(-1, -1, 1)); // -x
    b.FlatQuad(p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), p(1, -1, -1));     // +x
    b.FlatQuad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));     // +y
    b.FlatQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)); // -y
    return b.Build("box");
}

std::shared_ptr<const Mesh> MakeSphere() {
    MeshBuilder b;
    Revolve(b, 16, [](float t) {
        float phi = math::Pi * t; // 0 at the bottom pole
        float r = std::sin(phi), y = -std::cos(phi);
        return glm::vec4(0.5f * r, 0.5f * y, r, y);
    });
    return b.Build("sphere");
}

std::shared_ptr<const Mesh> MakeCylinder() {
    MeshBuilder b;
    Revolve(b, 1, [](float t) { return glm::vec4(0.5f, -1 + 2 * t, 1, 0); });
    Disc(b, 1, 0.5f, 1);
    Disc(b, -1, 0.5f, -1);
    return b.Build("cylinder");
}

std::shared_ptr<const Mesh> MakeCapsule() {
    MeshBuilder b;
    // Two hemispheres of radius 0.5 joined by a straight part from y = -0.5 to 0.5.
    const int half = 8;
    Revolve(b, 2 * half + 1, [](float t) {
        int ring = int(std::lround(t * (2 * half + 1)));
        bool top = ring > half;
        float phi = math::Pi * float(top ? ring - 1 : ring) / float(2 * half);
        float r = std::sin(phi), y = -std::cos(phi);
        return glm::vec4(0.5f * r, 0.5f * y + (top ? 0.5f : -0.5f), r, y);
    });
    return b.Build("capsule");
}

std::shared_ptr<const Mesh> MakeCone() {
    MeshBuilder b;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    Vector3 n = math::Normalize({1, 0.5f, 0});
    Revolve(b, 1, [n](float t) { return glm::vec4(0.5f * (1 - t), -0.5f + t, n.x, n.y); });
    Disc(b, -0.5f, 0.5f, -1);
    return b.Build("cone");
}

std::shared_ptr<const Mesh> MakePlane() {
    MeshBuilder b;
    b.FlatQuad({-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5});
    return b.Build("plane");
}

std::shared_ptr<const Mesh> MakeQuad() {
    MeshBuilder b;
    b.FlatQuad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0});
    return b.Build("quad");
}
} // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static const std::shared_ptr<const Mesh> meshes[] = {MakeBox(),  MakeSphere(), MakeCylinder(), MakeCapsule(),
                                                         MakeCone(), MakePlane(),  MakeQuad()};
    return meshes[int(type)];
}

bool Mesh::ParsePrimitive(const std::string& name, PrimitiveType& out) {
    static const char* names[] = {"box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) {
            out = PrimitiveType(i);
            return true;
        }
    return false;
}

} // namespace engine
