// Every collider shape holds a ball where its surface is, including scale and centre offsets.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine::test {
namespace {

struct GroundCase {
    const char* Name;
    std::function<void(SceneObject&)> Make; // adds the ground's collider to an object at the origin
    // In world units, after the object's scale and the collider's centre offset.
    float TopY;                             // where its upper surface is
    // On the capsule's ridge a ball set to one side would roll off, so that case passes 0.
    float BallZ = 0.1f;                     // off the centre line, except on a ridge
};

class Grounds : public PhysicsFixture, public ::testing::WithParamInterface<GroundCase> {};

// The ball is dropped from a height of 4 and given 150 steps to settle. At rest its centre is one
// radius above the surface: 0.75 over the plain box, whose top is at 0.5. A ball that fell through
// or rolled off would end far below the 0.03 allowed.
TEST_P(Grounds, ABallComesToRestOnTheTopSurface) {
    SceneObject& ground = Object("Ground", {0, 0, 0});
    GetParam().Make(ground);
    auto& ball = Sphere("Ball", {0.1f, 4, GetParam().BallZ}, 0.25f);
    ball.GetSceneObject().AddComponent<RigidBody>();
    Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, GetParam().TopY + 0.25f, 0.03f) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Grounds,
    ::testing::Values(GroundCase{"Box",
                                 [](SceneObject& o) {
                                     o.AddComponent<BoxCollider>().Size = {6, 1, 6};
                                 },
                                 0.5f},
                      GroundCase{"ScaledBoxWithCentre",
                                 [](SceneObject& o) {
                                     // Scale applies to both size and centre: the height becomes 1
                                     // and the centre rises to 0.5, so the top is at 0.5 + 0.5 =
                                     // 1. Leaving the scale out of either one would give a
                                     // different top.
                                     o.GetTransform().SetLocalScale({2, 2, 2});
                                     auto& b = o.AddComponent<BoxCollider>();
                                     b.Size = {3, 0.5f, 3};
                                     b.Center = {0, 0.25f, 0};
                                 },
                                 1.0f},
                      GroundCase{"Cylinder",
                                 [](SceneObject& o) {
                                     auto& c = o.AddComponent<CylinderCollider>();
                                     c.Radius = 3;
                                     c.Height = 1;
                                 },
                                 0.5f},
                      GroundCase{"CapsuleAlongX",
                                 [](SceneObject& o) {
                                     // Lying along x, the capsule is only as high as its radius;
                                     // Height is its length from end to end.
                                     auto& c = o.AddComponent<CapsuleCollider>();
                                     c.Radius = 0.5f;
                                     c.Height = 6;
                                     c.Direction = 0;
                                 },
                                 0.5f, 0.0f},
                      GroundCase{"Mesh",
                                 [](SceneObject& o) {
                                     // A flat sheet of two triangles without thickness, so the
                                     // ball has only the surface itself to rest on, with its
                                     // centre at 0.45. By the right-hand rule both triangles are
                                     // wound to face up.
                                     o.AddComponent<MeshCollider>().SetTriangles(
                                         {{-3, 0.2f, -3}, {3, 0.2f, -3}, {3, 0.2f, 3}, {-3, 0.2f, 3}},
                                         {0, 2, 1, 0, 3, 2});
                                 },
                                 0.2f}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two indices don't make a triangle, and index 3 points past the last of three vertices. After
// both refusals the mesh still holds no indices, so bad input leaves nothing half stored. The
// collider needs no scene object for this.
TEST(MeshColliderTest, RefusesBadTriangles) {
    MeshCollider mesh;
    EXPECT_THROW(mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1}), ArgumentError);
    EXPECT_THROW(mesh.SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}), ArgumentError);
    EXPECT_TRUE(mesh.Indices().empty());
}

} // namespace
} // namespace engine::test
