// SoldierAnimation as the soldier templates wire it: the wrapper on the unit, the animator on its
// model with the game's soldier controller. Each call sets the parameter the controller defines,
// the death trigger moves the controller to its death state, Restart puts every parameter back,
// and a wrapper without an animator names its object and what it lacks.
#include <functional>
#include <string>

#include "CombatFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Errors.h"
#include "game/units/SoldierAnimation.h"

using game::SoldierAnimation;

namespace {

// Spawns a soldier from a small template whose wrapper refers to the animator on its "Model"
// child, then keeps pointers to both. Tests call the wrapper and read the result from the
// animator, so they check the wiring as well as the parameter names.
class SoldierAnimationTest : public combat_test::CombatFixture {
protected:
    SoldierAnimationTest() {
        // Copied before the spawn because the template's animator names this controller as its
        // asset.
        content.CopyFromGame("assets/anim/Soldier.json");
        content.Template("Soldier", R"({"name": "Soldier", "components": [{"type": "SoldierAnimation",
            "_animator": {"ref": "Model", "component": "Animator"}}],
            "children": [{"name": "Model", "components": [{"type": "Animator", "Controller": {"asset": "anim/Soldier"}}]}]})");
        engine::SceneObject& o = content.Spawn("Soldier");
        animation = o.GetComponent<SoldierAnimation>();
        animator = o.GetTransform().Find("Model")->GetSceneObject().GetComponent<engine::Animator>();
    }
    // Both point into the spawned object, which the fixture doesn't delete itself.
    engine::Animator* animator;
    SoldierAnimation* animation;
};

// `Play` is a plain function pointer, so the table's lambdas must not capture anything.
struct FlagCase {
    const char* Name;
    void (*Play)(SoldierAnimation&, bool);
    const char* Parameter;
};

class SoldierAnimationFlags : public SoldierAnimationTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SoldierAnimationFlags, SetsItsBoolAndOnlyIt) {
    const FlagCase& c = GetParam();
    c.Play(*animation, true);
    // Checks all three flags against the one expected: for "aiming", Shooting must be true while
    // Movement and Drive stay false.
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
    // The first frame lets the controller settle in its entry state before anything is triggered.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Raised only so that Restart has a parameter to put back.
    animation->PlayMovement(true);
    animation->PlayDead();
    // The trigger is checked after a frame has run, whereas Restart below must take effect with no
    // frame in between.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Dead"));
    animation->Restart();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("Movement"));
}

TEST_F(SoldierAnimationTest, WithoutAnAnimatorTheErrorNamesTheObject) {
    content.Template("Rider", R"({"name": "Rider", "components": [{"type": "SoldierAnimation"}]})");
    // The parent makes the object's path "Jeep/Rider", so the check fails if the message gives
    // only the object's own name.
    engine::SceneObject& jeep = Object("Jeep");
    SoldierAnimation& bare =
        *content.Spawn("Rider", {}, &jeep.GetTransform()).GetComponent<SoldierAnimation>();
    try {
        bare.PlayDead();
        FAIL() << "no error";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("Jeep/Rider"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("no animator"), std::string::npos) << e.what();
    }
}

} // namespace
