// Transform conventions: y up, +z forward, positive yaw turns +z toward +x; world and local
// values through a parent chain; re-parenting keeps the world pose unless told otherwise.
#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
using TransformTest = SceneFixture;

// Compares each component separately, so the tolerance is per axis. Checks on angles in degrees
// pass a looser 1e-3.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// ignored. The limit 0.9999 allows a difference of about 1.6 degrees.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_GT(std::fabs(math::Dot(a, b)), 0.9999f);
}

TEST_F(TransformTest, ForwardRightAndUpFollowTheConventions) {
    Transform& t = scene.CreateObject("T").GetTransform();
    ExpectNear(t.Forward(), {0, 0, 1});
    ExpectNear(t.Right(), {1, 0, 0});
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    // The same quarter turn that takes +z to +x takes +x to -z.
    ExpectNear(t.Right(), {0, 0, -1});
    // The object is at the origin, so facing (0, 0, -10) is a half turn, read back as a yaw of
    // 180.
    t.LookAt({0, 0, -10});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.EulerAngles(), {0, 180, 0}, 1e-3f);
    // A zero vector has no direction. The rotation becomes identity and does not keep the half
    // turn from LookAt.
    t.SetForward({0, 0, 0});
    ExpectSameRotation(t.Rotation(), math::Identity());
    t.Translate({0, 0, 2}); // local space by default: along forward
    ExpectNear(t.Position(), {0, 0, 2});
}

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
    SceneObject& parentObj = scene.CreateObject("Parent");
    Transform& parent = parentObj.GetTransform();
    Transform& child = scene.CreateObject("Child", &parentObj).GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.Position(), {12, 0, 0}); // local +z of a yawed, scaled parent: world +x, twice as long
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // Scale, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0) and
    // lands at (12, 0, 0).
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps length 1. A vector is scaled as well, giving 2, but
    // neither picks up the parent's position.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    // Writing world values of a child goes through the parent.
    child.SetPosition({10, 0, 4});
    // The child is (0, 0, 4) away from the parent. Undoing the yaw turns that into (-4, 0, 0), and
    // undoing the scale of 2 gives (-2, 0, 0).
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
    child.SetRotation(math::Identity());
    // Facing the world's +z under a parent yawed by 90 takes a local yaw of -90, which is reported
    // as 270.
    ExpectNear(child.LocalEulerAngles(), {0, 270, 0}, 1e-3f);

    // Moving the parent moves the child and bumps its world version.
    const uint64_t before = child.WorldVersion();
    parent.SetPosition({0, 0, 0});
    // The local (-2, 0, 0) is untouched: scaled to -4 along x and turned by the parent's yaw, it
    // gives +4 along z.
    ExpectNear(child.Position(), {0, 0, 4});
    EXPECT_NE(child.WorldVersion(), before);
}

TEST_F(TransformTest, AChildPlacedByWorldPositionFollowsEveryMoveOfItsParent) {
    SceneObject& parentObj = scene.CreateObject("Parent");
    Transform& parent = parentObj.GetTransform();
    Transform& child = scene.CreateObject("Child", &parentObj).GetTransform();
    child.SetPosition({1, 0, 0});
    ExpectNear(child.LocalPosition(), {1, 0, 0});
    // Each write of the parent, read back or not, changes where the child's world values land.
    parent.SetPosition({5, 0, 0});
    child.SetPosition({1, 0, 0});
    // The parent moved to x = 5 without being read back, so a stale parent pose would give 1 here
    // instead of 1 - 5 = -4.
    ExpectNear(child.LocalPosition(), {-4, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    // Reading the parent between the two writes covers the other path, where its world values are
    // already up to date when the child is placed.
    ExpectNear(parent.Position(), {5, 0, 0});
    child.SetPosition({5, 0, 3});
    // The offset from the parent is (0, 0, 3), and undoing the 90 degree yaw turns it into (-3, 0,
    // 0).
    ExpectNear(child.LocalPosition(), {-3, 0, 0});
    ExpectNear(child.Position(), {5, 0, 3});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    SceneObject& a = scene.CreateObject("A");
    a.GetTransform().SetPosition({5, 0, 0});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = scene.CreateObject("Child", &a);
    child.GetTransform().SetLocalPosition({0, 1, 1});
    // Works out to (7, 2, 0): the local (0, 1, 1) doubles to (0, 2, 2), turns to (2, 2, 0) and is
    // added to the parent's (5, 0, 0).
    const Vector3 worldPos = child.GetTransform().Position();
    const Quaternion worldRot = child.GetTransform().Rotation();

    child.GetTransform().SetParent(nullptr); // detach: world pose kept
    ExpectNear(child.GetTransform().Position(), worldPos);
    ExpectSameRotation(child.GetTransform().Rotation(), worldRot);
    // The child's own scale was 1. The parent's factor of 2 moves into its local scale so that its
    // size in the world stays the same.
    ExpectNear(child.GetTransform().LocalScale(), {2, 2, 2});
    // A detached object joins the end of the root list.
    EXPECT_EQ(scene.RootTransforms().back(), &child.GetTransform());

    SceneObject& b = scene.CreateObject("B");
    b.GetTransform().SetPosition({0, 0, -3});
    child.GetTransform().SetParent(&b.GetTransform());
    ExpectNear(child.GetTransform().Position(), worldPos);
    ExpectSameRotation(child.GetTransform().Rotation(), worldRot);
    EXPECT_EQ(scene.Find("B/Child"), &child);

    child.GetTransform().SetParent(&a.GetTransform(), false); // local values kept instead
    // B is neither turned nor scaled, so the local position there was the world position minus
    // B's: (7, 2, 3). The same numbers are kept under A, which moves the child in the world.
    ExpectNear(child.GetTransform().LocalPosition(), worldPos - Vector3(0, 0, -3));

    // The child is under A again, so this would close a loop in the hierarchy, as would making A
    // its own parent.
    EXPECT_THROW(a.GetTransform().SetParent(&child.GetTransform()), InvalidOperationError);
    EXPECT_THROW(a.GetTransform().SetParent(&a.GetTransform()), InvalidOperationError);
}

TEST_F(TransformTest, ChildrenKeepSiblingOrderAndFindWalksNamePaths) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& x = scene.CreateObject("X", &root);
    SceneObject& y = scene.CreateObject("Y", &root);
    SceneObject& z = scene.CreateObject("Z", &y);
    EXPECT_EQ(root.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(&root.GetTransform().GetChild(1), &y.GetTransform());
    // Moving Y to the front shifts X from index 0 to 1.
    y.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(y.GetTransform().SiblingIndex(), 0u);
    EXPECT_EQ(x.GetTransform().SiblingIndex(), 1u);
    EXPECT_EQ(root.GetTransform().Find("Y/Z"), &z.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Z"), nullptr) << "Find is a path, not a deep search";
    // Z is two levels down: Root climbs through Y to the top, and IsChildOf counts ancestors
    // beyond the direct parent.
    EXPECT_EQ(&z.GetTransform().Root(), &root.GetTransform());
    EXPECT_TRUE(z.GetTransform().IsChildOf(root.GetTransform()));
}

} // namespace
