// SoldierAnimation over a real animator and controller: each call sets the parameter the soldier
// controllers define, the death trigger moves the controller to its death state, Restart puts
// every parameter back, and a wrapper without an animator names itself in its error.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Errors.h"
#include "game/units/SoldierAnimation.h"
#include "tests/support/SceneFixture.h"

using engine::AnimatorController;
using engine::ConditionMode;
using game::SoldierAnimation;

namespace {

AnimatorController SoldierController() {
    AnimatorController c("Soldier");
    c.AddBool("Movement").AddBool("Shooting").AddBool("Drive").AddTrigger("Dead");
    c.AddState({"Idle", {}, 1, ""});
    c.AddState({"Death", {}, 1, ""});
    c.AddTransition({"", "Death", {{"Dead", ConditionMode::If}}});
    return c;
}

class SoldierAnimationTest : public engine::test::SceneFixture {
protected:
    SoldierAnimationTest() {
        engine::SceneObject& o = scene.CreateObject("Soldier");
        animator = &o.AddComponent<engine::Animator>();
        animator->SetController(&controller);
        animation = &o.AddComponent<SoldierAnimation>();
        animation->SetAnimator(animator);
    }
    AnimatorController controller = SoldierController();
    engine::Animator* animator;
    SoldierAnimation* animation;
};

struct FlagCase {
    const char* Name;
    void (*Play)(SoldierAnimation&, bool);
    const char* Parameter;
};

class SoldierAnimationFlags : public SoldierAnimationTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SoldierAnimationFlags, SetsItsBoolAndOnlyIt) {
    const FlagCase& c = GetParam();
    c.Play(*animation, true);
    for (const char* p : {"Movement", "Shooting", "Drive"})
        EXPECT_EQ(animator->GetBool(p), std::string(p) == c.Parameter) << p;
    c.Play(*animation, false);
    EXPECT_FALSE(animator->GetBool(c.Parameter));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoldierAnimationFlags,
    ::testing::Values(FlagCase{"movement", [](SoldierAnimation& a, bool on) { a.PlayMovement(on); },
                               "Movement"},
                      FlagCase{"aiming", [](SoldierAnimation& a, bool on) { a.PlayAiming(on); }, "Shooting"},
                      FlagCase{"drive", [](SoldierAnimation& a, bool on) { a.PlayDrive(on); }, "Drive"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SoldierAnimationTest, DeadTriggersTheDeathStateAndRestartReturnsToEntry) {
    Frame();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animation->PlayMovement(true);
    animation->PlayDead();
    Frame();
    EXPECT_TRUE(animator->IsInState("Death"));
    animation->Restart();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Movement"));
}

TEST_F(SoldierAnimationTest, WithoutAnAnimatorTheErrorNamesTheObject) {
    SoldierAnimation& bare = scene.CreateObject("Rider").AddComponent<SoldierAnimation>();
    try {
        bare.PlayDead();
        FAIL() << "no error";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("Rider"), std::string::npos) << e.what();
    }
}

} // namespace
