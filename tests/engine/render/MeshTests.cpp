// Primitive meshes, the mesh builder and mesh content, headless.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Checks the size, sharing and winding of the built-in shapes, the index ranges MeshBuilder gives
// to sub-meshes, and the index checks in Mesh's constructor. Mesh::Primitive returns a shared
// instance that the caller must not free, while Build hands over a mesh the caller owns. This
// helper compares two vectors component by component within 1e-4, which leaves room for the
// rounding in curved and transformed vertices.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Mesh, PrimitivesHaveTheirUnitSizes) {
    struct Case {
        PrimitiveType Type;
        const char* Name;
        Vector3 Min, Max;
    } cases[] = {
        {PrimitiveType::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Plane, "plane", {-5, 0, -5}, {5, 0, 5}},
        {PrimitiveType::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const Mesh* mesh = Mesh::Primitive(c.Type);
        ASSERT_NE(mesh, nullptr) << c.Name;
        EXPECT_EQ(mesh, Mesh::Primitive(c.Type)) << c.Name << ": one shared instance";
        ExpectNear(mesh->BoundsMin(), c.Min, c.Name);
        ExpectNear(mesh->BoundsMax(), c.Max, c.Name);
        // Indices form a plain triangle list, three to a triangle, so a remainder would mean a
        // torn triangle.
        EXPECT_EQ(mesh->Indices().size() % 3, 0u) << c.Name;
    }
    // None stands for having no mesh and gives null, so callers have to check before they
    // dereference.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::None), nullptr);
}

// Back faces are culled, so a triangle wound against its normals would vanish from view.
TEST(Mesh, EveryPrimitiveTriangleWindsClockwiseTowardItsNormals) {
    // Walks the enum by number, so Box must stay the first shape, Quad the last, and the values
    // between them must be real shapes. A shape added after Quad would go untested.
    for (int t = int(PrimitiveType::Box); t <= int(PrimitiveType::Quad); ++t) {
        const Mesh& mesh = *Mesh::Primitive(PrimitiveType(t));
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        int wrong = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            // For a triangle clockwise as seen from its front, this product points out of the
            // front. With a = (0, 0, 0), b = (0, 0, 1) and c = (1, 0, 0), clockwise from above, it
            // is (0, 1, 0).
            Vector3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
            if (glm::length(face) < 1e-7f) continue; // the poles' degenerate slivers
            // On curved shapes the three normals lean apart, so their sum is used as the direction
            // the face should have.
            if (glm::dot(face, a.Normal + b.Normal + c.Normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "primitive " << t;
    }
    // Outward: the box's top face has normals pointing up and lies at y = 0.5.
    for (const MeshVertex& v : Mesh::Primitive(PrimitiveType::Box)->Vertices()) {
        // Picks the top face: the normals of a box's sides have y = 0 and those of its bottom y =
        // -1.
        if (v.Normal.y > 0.5f) {
            EXPECT_FLOAT_EQ(v.Position.y, 0.5f);
        }
    }
}

TEST(Mesh, BuilderKeepsSubMeshesApartAndChecksIndices) {
    MeshBuilder b;
    // A quad is two triangles, 6 indices, so the second sub-mesh starts at index 6. The box adds 6
    // faces of 6 indices, 36.
    b.FlatQuad({0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1});
    b.NextSubMesh();
    // Scaling by 2 makes the box reach 1 from its centre, and moving it up by 2 puts it between y
    // = 1 and y = 3.
    b.Append(*Mesh::Primitive(PrimitiveType::Box), math::TRS({0, 2, 0}, math::Identity(), {2, 2, 2}));
    std::unique_ptr<Mesh> mesh = b.Build();
    ASSERT_EQ(mesh->SubMeshes().size(), 2u);
    EXPECT_EQ(mesh->SubMeshes()[0].IndexCount, 6u);
    EXPECT_EQ(mesh->SubMeshes()[1].FirstIndex, 6u);
    EXPECT_EQ(mesh->SubMeshes()[1].IndexCount, 36u);
    ExpectNear(mesh->BoundsMax(), {1, 3, 1}, "the scaled box reaches y = 3");

    // With two vertices only the indices 0 and 1 are valid. The first mesh uses index 2; the
    // second has valid indices but a sub-mesh that claims 6 of them where 3 exist.
    std::vector<MeshVertex> two(2);
    EXPECT_THROW(Mesh(two, {0, 1, 2}), ArgumentError);
    EXPECT_THROW(Mesh(two, {0, 1, 1}, {{0, 6}}), ArgumentError);
}

} // namespace
} // namespace engine
