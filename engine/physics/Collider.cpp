/*
 * Registers colliders with the scene's physics world and converts their shapes to world-space
 * triangles. The slot is the link to the world: the attached body and path restarts are reached
 * through it, and without one they give null or do nothing. Triangulation uses only Describe() and
 * the transform, so it needs no registration. It places a local shape with a Builder pose and
 * appends to the caller's arrays, which can gather many colliders.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
uint64_t g_nextSequence = 0;
}

Collider::Collider() : _sequence(++g_nextSequence) {
}
// `_slot` is deliberately not copied: it belongs to the other collider's registration, and the
// copy gets its own when enabled.
Collider::Collider(const Collider& other)
    : Component(other), Center(other.Center), IsTrigger(other.IsTrigger), _sequence(++g_nextSequence) {
}
Collider::~Collider() = default;

void Collider::OnEnable() {
    PhysicsWorld::Of(GetScene()).Add(*this);
}

void Collider::OnDisable() {
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->Remove(*this);
}

void Collider::StartPathHere() {
    if (_slot) PhysicsWorld::Of(GetScene()).Impl().StartPathHere(*_slot);
}

RigidBody* Collider::AttachedRigidBody() const {
    return _slot && _slot->Body ? _slot->Body->Owner : nullptr;
}

namespace {

// Local-space surface of a unit shape, appended as triangles; `pose` places it in the world.
struct Builder {
    std::vector<Vector3>& V;
    std::vector<int>& I;
    Matrix4 Pose;
    // Vertex count when the current shape began. Shapes number their vertices from 0 and Tri adds
    // this: after an 8-vertex box, local index 2 is stored as 10. Begin must therefore run before
    // a shape's first Add.
    int Base = 0;
    void Begin() { Base = int(V.size()); }
    void Add(const Vector3& local) { V.push_back(Vector3(Pose * Vector4(local, 1.0f))); }
    void Tri(int a, int b, int c) {
        I.push_back(Base + a);
        I.push_back(Base + b);
        I.push_back(Base + c);
    }
};

void AppendBox(Builder& b, const Vector3& half) {
    b.Begin();
    // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. The face
    // table depends on this numbering.
    for (int i = 0; i < 8; ++i)
        b.Add(Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z));
    static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        b.Tri(f[0], f[1], f[2]);
        b.Tri(f[0], f[2], f[3]);
    }
}

// A y-axis body of revolution: rings of (radius, y) from bottom to top, closed at both ends.
void AppendLathe(Builder& b, const std::vector<Vector2>& rings, int segments) {
    b.Begin();
    for (const Vector2& ring : rings)
        for (int s = 0; s < segments; ++s) {
            float a = 2 * math::Pi * float(s) / float(segments);
            b.Add(Vector3(std::cos(a) * ring.x, ring.y, std::sin(a) * ring.x));
        }
    // The two end centres follow all ring vertices: 2 rings of 16 segments fill 0 to 31, so the
    // bottom centre is 32 and the top centre 33.
    const int bottom = int(rings.size()) * segments;
    b.Add(Vector3(0, rings.front().y, 0));
    b.Add(Vector3(0, rings.back().y, 0));
    for (int r = 0; r + 1 < int(rings.size()); ++r)
        for (int s = 0; s < segments; ++s) {
            // Wraps the last segment to the first, closing the seam without duplicate vertices.
            int n = (s + 1) % segments;
            int a = r * segments + s, c = r * segments + n, d = (r + 1) * segments + s,
                e = (r + 1) * segments + n;
            b.Tri(a, d, e);
            b.Tri(a, e, c);
        }
    const int top = (int(rings.size()) - 1) * segments;
    for (int s = 0; s < segments; ++s) {
        int n = (s + 1) % segments;
        // The two fans run in opposite directions so that both ends face outward.
        b.Tri(bottom, s, n);
        b.Tri(bottom + 1, top + n, top + s);
    }
}

// Rotation that carries the y axis, along which AppendLathe builds, onto the given axis: +x for 0,
// +z for 2.
Quaternion AxisToY(int axis) {
    if (axis == 0) return math::AngleAxis(-90, Vector3(0, 0, 1));
    if (axis == 2) return math::AngleAxis(90, Vector3(1, 0, 0));
    return math::Identity();
}

} // namespace

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    const ShapeDesc d = Describe();
    const Transform& t = GetTransform();
    // Scale goes into the dimensions, not the pose, which keeps round shapes round under uneven
    // scale. Absolute values keep sizes positive when an axis is mirrored.
    const Vector3 scale = glm::abs(t.LossyScale());
    const int axis = std::clamp(d.Direction, 0, 2);
    const Matrix4 object = math::TRS(t.Position(), t.Rotation(), math::One);
    Builder b{vertices, indices, object * math::TRS(d.Center * scale, AxisToY(axis), math::One)};
    // Radius scale: the larger of the two scales across the axis. Along y with scale (2, 5, 3) it
    // is 3.
    auto other = [&] {
        return axis == 0   ? std::max(scale.y, scale.z)
               : axis == 1 ? std::max(scale.x, scale.z)
                           : std::max(scale.x, scale.y);
    };
    switch (d.ShapeKind) {
    case ShapeDesc::Kind::Box:
        b.Pose = object * math::TRS(d.Center * scale, math::Identity(), math::One);
        AppendBox(b, glm::abs(d.Size) * scale * 0.5f);
        break;
    case ShapeDesc::Kind::Cylinder: {
        float r = d.Radius * other(), h = d.Height * scale[axis] * 0.5f;
        AppendLathe(b, {{r, -h}, {r, h}}, 16);
        break;
    }
    case ShapeDesc::Kind::Capsule:
    case ShapeDesc::Kind::Sphere: {
        const bool sphere = d.ShapeKind == ShapeDesc::Kind::Sphere;
        // A sphere takes the largest of the three scales: radius 0.5 under (1, 2, 3) becomes 1.5.
        float r = sphere ? d.Radius * std::max({scale.x, scale.y, scale.z}) : d.Radius * other();
        // Half the straight section between the caps. Radius 0.5 and height 2 give 0.5; a height
        // below the diameter gives 0, leaving a sphere.
        float half = sphere ? 0 : std::max(0.0f, d.Height * scale[axis] * 0.5f - r);
        std::vector<Vector2> rings;
        // The two loops step by 22.5 degrees from -67.5 to 67.5. The poles are left out because
        // AppendLathe closes the ends itself; rings there would have no radius.
        for (int i = 1; i < 4; ++i) {
            float a = -math::Pi / 2 + math::Pi / 2 * float(i) / 4;
            rings.push_back({std::cos(a) * r, std::sin(a) * r - half});
        }
        for (int i = 0; i < 4; ++i) {
            float a = math::Pi / 2 * float(i) / 4;
            rings.push_back({std::cos(a) * r, std::sin(a) * r + half});
        }
        AppendLathe(b, rings, 12);
        break;
    }
    case ShapeDesc::Kind::Mesh:
        if (!d.Vertices || !d.Indices) break;
        b.Pose = math::TRS(t.Position(), t.Rotation(), t.LossyScale());
        b.Begin();
        for (const Vector3& v : *d.Vertices)
            b.Add(v);
        // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
        // wrapping around.
        for (size_t i = 0; i + 2 < d.Indices->size(); i += 3)
            b.Tri(int((*d.Indices)[i]), int((*d.Indices)[i + 1]), int((*d.Indices)[i + 2]));
        break;
    }
}

} // namespace engine
