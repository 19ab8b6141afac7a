// World-to-screen projection and the main camera, headless (no GL).
#include <cmath>

#include <gtest/gtest.h>

#include "engine/loop/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Checks Camera's projection against positions worked out by hand, and the rules by which
// Camera::Main picks a camera. The fixture owns one scene, and MakeCamera puts posed cameras into
// it. The expected values fix the conventions: an unturned camera looks along +z with +x to its
// right, screen pixels count from the bottom left, and the z of a projected point is its signed
// depth. The screen size is global state that a camera reads through Screen, so the fixture sets
// it around each test.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    // FollowsTheCameraPoseAndTheScreenSize leaves 1080×1920 behind, which would shift the centre
    // for whatever runs next in the process.
    void TearDown() override { Screen::SetSize(540, 960); }

    // The angles are in degrees. The scene owns the object, so the reference stays good for as
    // long as the fixture's scene keeps it.
    Camera& MakeCamera(const Vector3& position, const Vector3& euler, const char* name = "Camera") {
        SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }

    Scene scene{"CameraTest"};
};

// Half extents of the view at depth d for the default 60 degree vertical field of view on a
// 540×960 screen: tan(30°) · d vertically, times the aspect 0.5625 horizontally.
float HalfHeight(float depth) { return std::tan(30.0f * math::Deg2Rad) * depth; }
// At depth 10 the half height is 0.577 · 10 = 5.77 and the half width 5.77 · 0.5625 = 3.25.
float HalfWidth(float depth) { return HalfHeight(depth) * 540.0f / 960.0f; }

TEST_F(CameraTest, ProjectsPointsInFrontAndBehindAsTheEdgeArrowsExpect) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    // World is the point to project and Screen the expected pixel with its depth. A point 1 to the
    // right at depth 10 lands 270 / 3.25 = 83.1 pixels from the centre, at x = 353.1. At depth -10
    // the division by a negative depth flips the offset, giving x = 186.9.
    struct Case {
        const char* What;
        Vector3 World;
        Vector3 Screen;
    } cases[] = {
        {"straight ahead: the centre", {0, 0, 10}, {270, 480, 10}},
        {"right of the centre", {1, 0, 10}, {270 + 270 / HalfWidth(10), 480, 10}},
        {"above the centre", {0, 2, 10}, {270, 480 + 480 * 2 / HalfHeight(10), 10}},
        {"on the right edge", {HalfWidth(5), 0, 5}, {540, 480, 5}},
        {"on the bottom edge", {0, -HalfHeight(20), 20}, {270, 0, 20}},
        {"straight behind: the centre, negative depth", {0, 0, -10}, {270, 480, -10}},
        {"behind and right: mirrored to the left", {1, 0, -10}, {270 - 270 / HalfWidth(10), 480, -10}},
        {"behind and above: mirrored downward", {0, 2, -10}, {270, 480 - 480 * 2 / HalfHeight(10), -10}},
    };
    for (const Case& c : cases) {
        Vector3 s = camera.WorldToScreenPoint(c.World);
        EXPECT_NEAR(s.x, c.Screen.x, 0.01f) << c.What;
        EXPECT_NEAR(s.y, c.Screen.y, 0.01f) << c.What;
        EXPECT_NEAR(s.z, c.Screen.z, 1e-4f) << c.What;
    }
}

TEST_F(CameraTest, FollowsTheCameraPoseAndTheScreenSize) {
    // Pitched down 45° from (0, 10, -10): the origin is straight ahead, 10·√2 away.
    Camera& pitched = MakeCamera({0, 10, -10}, {45, 0, 0});
    Vector3 s = pitched.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 270, 0.01f);
    EXPECT_NEAR(s.y, 480, 0.01f);
    EXPECT_NEAR(s.z, 10 * std::sqrt(2.0f), 1e-3f);

    // Turned 90° to the right it looks along +x, and -z lies on its right.
    Camera& turned = MakeCamera({0, 0, 0}, {0, 90, 0});
    EXPECT_NEAR(turned.WorldToScreenPoint({10, 0, 0}).x, 270, 0.01f);
    EXPECT_GT(turned.WorldToScreenPoint({10, 0, -1}).x, 270);

    // Both cameras already exist, so this shows that the size is looked up when asked for and not
    // kept from creation: the same point moves from (270, 480) to (540, 960).
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(pitched.ScreenWidth(), 1080);
    EXPECT_EQ(pitched.ScreenHeight(), 1920);
    s = pitched.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(s.x, 540, 0.01f);
    EXPECT_NEAR(s.y, 960, 0.01f);
}

TEST_F(CameraTest, HeadlessScreenIsPortrait540By960) {
    Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(camera.ScreenWidth(), 540);
    EXPECT_EQ(camera.ScreenHeight(), 960);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedEnabledOne) {
    // With no camera in the scene the result is an empty handle, which tests as false.
    EXPECT_FALSE(Camera::Main());
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0}, "First");
    // A camera without the tag serves as long as no usable tagged one exists.
    EXPECT_EQ(Camera::Main().Get(), &first);
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Tagged");
    tagged.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main().Get(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main().Get(), &first);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main().Get(), &tagged);
    // Disabling the component and deactivating its object are separate switches, and either one
    // takes a camera out of the choice. Once the untagged camera is disabled as well, nothing is
    // left to return.
    tagged.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main().Get(), &first);
    first.SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

} // namespace
} // namespace engine
