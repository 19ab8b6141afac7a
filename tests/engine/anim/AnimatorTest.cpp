/*
 * Drives an Animator through a small controller and checks states, parameters, clip poses and
 * refused input. The fixture builds a Soldier object with Leg and Gun children, whose names are
 * the paths used by the clips, and gives its animator the shared controller. Parameter changes
 * only store values; a transition is taken when a frame runs, while Play switches at once. Tests
 * therefore alternate setters with Frames calls, and expected times come from a frame length of
 * 1/64 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// The soldier-like controller: Idle <-> Move on a bool, Aim on a bool from Move, Dead from any
// state on a trigger, Recoil back to Idle at its exit time, Walk speed from a float parameter.
AnimatorController MakeController() {
    AnimatorController c("Soldier");
    c.AddBool("Movement")
        .AddBool("Shooting")
        .AddTrigger("Dead")
        .AddFloat("SpeedMultiplyer", 1)
        .AddInt("Mode", 0);
    AnimationClip walk("Walk", true);
    // Up to 30 degrees at 0.5 s and back to 0 at 1 s, so the loop joins without a jump.
    walk.AddCurve({"Leg",
                   CurveProperty::LocalEulerAngles,
                   CurveInterpolation::Linear,
                   {{0, {0, 0, 0}}, {0.5f, {30, 0, 0}}, {1, {0, 0, 0}}}});
    AnimationClip recoil("Recoil", false);
    recoil.AddCurve({"Gun",
                     CurveProperty::LocalPosition,
                     CurveInterpolation::Linear,
                     {{0, {0, 0, 0}}, {0.25f, {0, 0, -1}}, {0.5f, {0, 0, 0}}}});
    c.AddState({"Idle", {}, 1, ""});
    c.AddState({"Walk", walk, 1, "SpeedMultiplyer"});
    c.AddState({"Aim", {}, 1, ""});
    c.AddState({"Recoil", recoil, 1, ""});
    c.AddState({"Death", {}, 1, ""});
    c.AddState({"Special", {}, 1, ""});
    c.AddTransition({"Idle", "Walk", {{"Movement", ConditionMode::If}}});
    c.AddTransition({"Walk", "Idle", {{"Movement", ConditionMode::IfNot}}});
    // Both conditions must hold: with Shooting set, a speed of 3 still keeps the state in Walk.
    c.AddTransition(
        {"Walk", "Aim", {{"Shooting", ConditionMode::If}, {"SpeedMultiplyer", ConditionMode::Less, 2}}});
    // No conditions, only an exit time of 1.0 in units of the clip's length, which is 0.5 s for
    // Recoil.
    c.AddTransition({"Recoil", "Idle", {}, true, 1.0f});
    c.AddTransition({"Idle", "Special", {{"Mode", ConditionMode::Equals, 3}}});
    // The empty source name means any state.
    c.AddTransition({"", "Death", {{"Dead", ConditionMode::If}}});
    return c;
}

class AnimatorTest : public test::SceneFixture {
protected:
    AnimatorTest() {
        root = &scene.CreateObject("Soldier");
        // The child names must match the curve paths Leg and Gun, or the clips would have nothing
        // to move.
        leg = &scene.CreateObject("Leg", root);
        gun = &scene.CreateObject("Gun", root);
        animator = &root->AddComponent<Animator>();
        animator->SetController(&controller);
    }
    // The animator is handed the address of this object, so it is a member rather than a local of
    // the constructor.
    AnimatorController controller = MakeController();
    SceneObject* root;
    SceneObject* leg;
    SceneObject* gun;
    Animator* animator;
};

struct Step {
    const char*
        Action; // "bool NAME 0|1", "trigger NAME", "float NAME V", "int NAME V", "play STATE", "frames N"
    const char* ExpectedState;
};

// Runs one line of the step table. Frames come in through a callback because only the fixture can
// advance the scene.
void Apply(Animator& a, const std::string& action, const std::function<void(int)>& frames) {
    char verb[16] = {}, name[32] = {};
    float value = 0;
    // The widths leave room for the closing zero in both buffers. In "frames 5" the number lands
    // in name, which is why that branch converts name and not value.
    std::sscanf(action.c_str(), "%15s %31s %f", verb, name, &value);
    const std::string v = verb;
    if (v == "bool")
        a.SetBool(name, value != 0);
    else if (v == "trigger")
        a.SetTrigger(name);
    else if (v == "float")
        a.SetFloat(name, value);
    else if (v == "int")
        a.SetInteger(name, int(value));
    else if (v == "play")
        a.Play(name);
    else if (v == "frames")
        frames(std::atoi(name));
}

} // namespace

// Each row is an action and the state expected right after it. The rows share one animator, so a
// row depends on all those before it: Movement set in the second row is what leads from Idle back
// to Walk after "play Idle".
TEST_F(AnimatorTest, TransitionsFollowTheTable) {
    const Step steps[] = {
        {"frames 1", "Idle"},
        {"bool Movement 1", "Idle"}, // takes effect at the next animator step
        {"frames 1", "Walk"},
        {"float SpeedMultiplyer 3", "Walk"},
        {"bool Shooting 1", "Walk"},
        {"frames 2", "Walk"}, // speed 3 is not below 2: no aim
        {"float SpeedMultiplyer 1", "Walk"},
        {"frames 1", "Aim"},
        {"play Idle", "Idle"},
        {"frames 1", "Walk"}, // Movement still set
        {"bool Movement 0", "Walk"},
        {"frames 1", "Idle"},
        {"int Mode 2", "Idle"},
        {"frames 1", "Idle"},
        {"int Mode 3", "Idle"},
        {"frames 1", "Special"},
        {"trigger Dead", "Special"},
        {"frames 1", "Death"}, // any state
        {"frames 5", "Death"}, // the trigger was consumed: no re-entry
    };
    for (const Step& s : steps) {
        Apply(*animator, s.Action, [&](int n) { Frames(n); });
        EXPECT_EQ(animator->CurrentStateName(), s.ExpectedState) << "after " << s.Action;
    }
    // GetBool also reads triggers; false shows that the step into Death used it up.
    EXPECT_FALSE(animator->GetBool("Dead"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
    Frames(1);
    animator->SetTrigger("Dead");
    EXPECT_TRUE(animator->GetBool("Dead"));
    // Taken back before a frame has run, so the next frame finds no reason to enter Death.
    animator->ResetTrigger("Dead");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Same trigger, this time by hash and left alone: one frame both enters Death and clears it.
    animator->SetTrigger(Animator::StringToHash("Dead"));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Death");
    EXPECT_FALSE(animator->GetBool("Dead"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToEnd) {
    Frames(1);
    animator->Play("Recoil");
    // Recoil lasts 0.5 s: at 1/64 s per frame it leaves at frame 32.
    Frames(31);
    EXPECT_EQ(animator->CurrentStateName(), "Recoil");
    // 31 frames are 31/64 s, and divided by the clip's 0.5 s that is 31/32, just short of the exit
    // time.
    EXPECT_NEAR(animator->NormalizedTime(), 31.0f / 32.0f, 1e-5f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayingTheCurrentStateDoesNotRestartIt) {
    Frames(1);
    animator->SetBool("Movement", true); // else Walk falls back to Idle
    animator->Play("Walk");
    Frames(10);
    const float before = animator->StateTime();
    // Walk is already the current state, so this call must leave its time as it is; the later Play
    // of Idle is a real change and starts from 0.
    animator->Play("Walk");
    EXPECT_FLOAT_EQ(animator->StateTime(), before);
    Frames(1);
    EXPECT_GT(animator->StateTime(), before);
    animator->Play("Idle");
    EXPECT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, SpeedParameterScalesStateTime) {
    // About 2.857, so 8 frames or 0.125 s of game time become about 0.357 s of state time.
    animator->SetFloat("SpeedMultiplyer", 30 / 10.5f);
    animator->SetBool("Movement", true);
    animator->Play("Walk");
    Frames(8);
    EXPECT_NEAR(animator->StateTime(), 8 / 64.0f * 30 / 10.5f, 1e-5f);
    // Idle would go back to Walk on the next frame if Movement stayed set.
    animator->SetBool("Movement", false);
    animator->Play("Idle"); // Idle names no speed parameter
    Frames(8);
    EXPECT_NEAR(animator->StateTime(), 8 / 64.0f, 1e-6f);
}

TEST_F(AnimatorTest, HashIdsReachTheSameParametersAsNames) {
    const int movement = Animator::StringToHash("Movement");
    // Joined at run time, so the equality rests on the characters and not on a shared literal.
    EXPECT_EQ(movement, Animator::StringToHash(std::string("Move") + "ment"));
    EXPECT_NE(movement, Animator::StringToHash("Shooting"));
    // FNV-1a, 32 bit: stable across runs and builds.
    EXPECT_EQ(uint32_t(Animator::StringToHash("")), 2166136261u);
    EXPECT_EQ(uint32_t(Animator::StringToHash("a")), 0xe40c292cu);
    // Written by hash and read by name, then the other way round for the float, so both routes
    // must reach the same value.
    animator->SetBool(movement, true);
    EXPECT_TRUE(animator->GetBool("Movement"));
    animator->SetFloat("SpeedMultiplyer", 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("SpeedMultiplyer")), 2.5f);
    animator->Play(Animator::StringToHash("Walk"));
    EXPECT_TRUE(animator->IsInState("Walk"));
}

TEST_F(AnimatorTest, RebindReturnsToEntryWithDefaultsAndRestPose) {
    // No clip moves the leg's position, so it must come through Rebind unchanged, while the
    // rotation that Walk does animate has to return to zero.
    leg->GetTransform().SetLocalPosition({0, -1, 0});
    Frames(1);
    animator->SetBool("Movement", true);
    // At speed 4 each Walk frame covers 4/64 s of a ramp of 60 degrees per second, or 3.75
    // degrees, so a few frames clear the 1 degree limit below.
    animator->SetFloat("SpeedMultiplyer", 4);
    Frames(5);
    ASSERT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_GT(leg->GetTransform().LocalEulerAngles().x, 1.0f);
    animator->Rebind();
    // Checked with no frame in between: Rebind itself resets state, parameters, time and pose.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Movement"));
    EXPECT_FLOAT_EQ(animator->GetFloat("SpeedMultiplyer"), 1.0f);
    EXPECT_EQ(animator->StateTime(), 0.0f);
    EXPECT_NEAR(leg->GetTransform().LocalEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_EQ(leg->GetTransform().LocalPosition(), Vector3(0, -1, 0));
}

TEST_F(AnimatorTest, ClipMovesNamedChildOverGameTime) {
    Frames(1);
    animator->Play("Recoil");
    Frames(16); // 0.25 s: the gun is fully back
    EXPECT_NEAR(gun->GetTransform().LocalPosition().z, -1.0f, 1e-5f);
    Frames(8); // 0.375 s: half way home
    EXPECT_NEAR(gun->GetTransform().LocalPosition().z, -0.5f, 1e-5f);
    // Game time, not real time: a paused clock holds the pose.
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(gun->GetTransform().LocalPosition().z, -0.5f, 1e-5f);
    // The scale is static and outlives this test's objects. A failed EXPECT does not leave the
    // test, so this line is still reached.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, LoopingClipWraps) {
    animator->SetBool("Movement", true);
    animator->Play("Walk");
    Frames(32 + 64); // 1.5 s into a 1 s loop: at the 30-degree key
    // The clip is sampled at 1.5 s less one whole loop, which is 0.5 s, whereas NormalizedTime
    // goes on counting past 1.
    EXPECT_NEAR(leg->GetTransform().LocalEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 1e-5f);
}

TEST_F(AnimatorTest, ReactivationStartsOver) {
    animator->SetBool("Movement", true);
    Frames(2);
    ASSERT_EQ(animator->CurrentStateName(), "Walk");
    // Switching off and on without a frame in between is enough to lose both the state and the
    // parameter values.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Movement"));
}

TEST(AnimatorController, RefusesNamesThatDoNotExist) {
    AnimatorController c("Robot");
    // One float and one state are all that the names below can refer to.
    c.AddFloat("Speed").AddState({"Idle", {}, 1, ""});
    EXPECT_THROW(c.AddTransition({"Idle", "Walk", {}}), ArgumentError);
    EXPECT_THROW(c.AddTransition({"Idle", "Idle", {{"Nope", ConditionMode::If}}}), ArgumentError);
    // Speed exists but is a float, and If asks for a bool or a trigger.
    EXPECT_THROW(c.AddTransition({"Idle", "Idle", {{"Speed", ConditionMode::If}}}), ArgumentError);
    EXPECT_THROW(c.AddState({"Walk", {}, 1, "Missing"}), ArgumentError);
    // A second state of the same name is refused too.
    EXPECT_THROW(c.AddState({"Idle", {}, 1, ""}), ArgumentError);
    try {
        c.SetEntryState("Run");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "AnimatorController 'Robot': entry state 'Run' is not a state");
    }
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndChangesNothing) {
    // The count is shared by the whole process, so only the difference says anything.
    const int before = Log::WarningCount();
    animator->SetBool("Nope", true);
    animator->SetBool("Nope", true);
    animator->SetFloat("Movement", 1); // wrong kind
    // Three calls, two warnings: the repeated unknown name counts once, and the wrong kind for
    // Movement counts separately.
    EXPECT_EQ(Log::WarningCount() - before, 2);
    EXPECT_FALSE(animator->GetBool("Movement"));
}
