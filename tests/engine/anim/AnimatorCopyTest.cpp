#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {
class AnimatorCopyTest : public test::SceneFixture {};
} // namespace

// A copy of an animated object starts from the entry state and animates its own children.
TEST_F(AnimatorCopyTest, CopyAnimatesItsOwnTree) {
    AnimatorController controller("Turret");
    AnimationClip idle("Idle", true);
    idle.AddCurve({"Head",
                   CurveProperty::LocalEulerAngles,
                   CurveInterpolation::Linear,
                   {{0, {0, 0, 0}}, {1, {0, 90, 0}}}});
    controller.AddState({"Idle", idle, 1, ""});
    SceneObject& source = scene.CreateObject("Tower");
    SceneObject& head = scene.CreateObject("Head", &source);
    source.AddComponent<Animator>().SetController(&controller);
    Frames(32);
    SceneObject& copy = Instantiate(source);
    Frames(16);
    const float sourceYaw = head.GetTransform().LocalEulerAngles().y;
    const float copyYaw = copy.GetTransform().Find("Head")->LocalEulerAngles().y;
    EXPECT_NEAR(sourceYaw, 48 / 64.0f * 90, 0.01f);
    EXPECT_NEAR(copyYaw, 16 / 64.0f * 90, 0.01f); // started over from the entry state
}
