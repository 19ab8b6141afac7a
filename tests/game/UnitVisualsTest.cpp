// The robot tanks' walk animation and the player tank's turbine flames on a real scene: the two
// walk-speed divisors, and flame runs that overlap.
#include "TankFixture.h"
#include "engine/core/Errors.h"

using engine::Vector3;

namespace {

// Fixture with one complete robot tank. Both forms of SetWalkState write the same animator float,
// which Multiplier reads back, so the two divisors can be compared directly.
class RobotAnimatorTest : public tank_test::TankFixture {
protected:
    RobotAnimatorTest() { MakeTank(); }
    float Multiplier() const { return animator->GetFloat("SpeedMultiplyer"); }
};

TEST_F(RobotAnimatorTest, TheMovementSpeedIsDividedBy605AndAHandedSpeedBy10Point5) {
    movement->ChangeSpeed(605);
    robotAnimator->SetWalkState();
    EXPECT_FLOAT_EQ(Multiplier(), 1);
    EXPECT_TRUE(animator->IsInState("Walk"));
    // Changing the movement's speed is followed by another SetWalkState before the check: 302.5 /
    // 605 gives 0.5.
    movement->ChangeSpeed(302.5f);
    robotAnimator->SetWalkState();
    EXPECT_FLOAT_EQ(Multiplier(), 0.5f) << "follows the movement's speed value";
    // The handed speed replaces the movement's 302.5 and has its own divisor: 30 / 10.5 is about
    // 2.86.
    robotAnimator->SetWalkState(30);
    EXPECT_FLOAT_EQ(Multiplier(), 30 / 10.5f);
    robotAnimator->SetIdleState();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// A template that wires neither part: each call that needs one names the object and the part.
struct MissingCase {
    const char* Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*Use)(game::RobotAnimator&);
    const char* Part;
};

class RobotAnimatorMissing : public RobotAnimatorTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RobotAnimatorMissing, TheErrorNamesTheObjectAndThePart) {
    content.Template("Bare", R"({"name": "Bare", "components": [{"type": "RobotAnimator"}]})");
    // Spawning under a parent shows that the error gives the path, "Boss/Bare", and not just the
    // object's own name.
    engine::SceneObject& boss = Object("Boss");
    game::RobotAnimator& bare =
        *content.Spawn("Bare", {}, &boss.GetTransform()).GetComponent<game::RobotAnimator>();
    try {
        GetParam().Use(bare);
        FAIL() << "no error";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("Boss/Bare"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().Part), std::string::npos) << e.what();
    }
}

// The last row lacks both parts yet expects "no movement": the speed must be fetched before the
// animator is needed.
INSTANTIATE_TEST_SUITE_P(
    Table, RobotAnimatorMissing,
    ::testing::Values(MissingCase{"idle", [](game::RobotAnimator& a) { a.SetIdleState(); }, "no animator"},
                      MissingCase{"walk_at_a_speed", [](game::RobotAnimator& a) { a.SetWalkState(30); },
                                  "no animator"},
                      MissingCase{"walk_at_the_movement_speed",
                                  [](game::RobotAnimator& a) { a.SetWalkState(); }, "no movement"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Fixture with two flames on separate objects, so a run that reaches only one of them is noticed.
class TurbinesTest : public combat_test::CombatFixture {
protected:
    TurbinesTest() {
        engine::SceneObject& tank = Object("Tank");
        vfx = &tank.AddComponent<game::TankVFX>();
        left = &tank_test::Flame(Object("Left"));
        right = &tank_test::Flame(Object("Right"));
        vfx->AddFlame(left);
        vfx->AddFlame(right);
    }
    // Not the opposite of Out: with a single flame lit, both are false.
    bool Burning() const { return left->IsPlaying() && right->IsPlaying(); }
    bool Out() const { return !left->IsPlaying() && !right->IsPlaying(); }

    game::TankVFX* vfx;
    engine::ParticleSystem* left;
    engine::ParticleSystem* right;
};

TEST_F(TurbinesTest, ARunBurnsEveryFlameForItsSecondsOfGameTime) {
    vfx->ActivteTurbines(1.9f);
    EXPECT_TRUE(Burning());
    // Just short of 1.9 s; the next 0.06 brings the total to 1.92, just past it.
    Seconds(1.86);
    EXPECT_TRUE(Burning());
    Seconds(0.06);
    EXPECT_TRUE(Out());
}

TEST_F(TurbinesTest, AnEarlierRunStillStopsEveryFlameWhenItsOwnTimeIsUp) {
    vfx->ActivteTurbines(1.0f);
    Seconds(0.5);
    vfx->ActivteTurbines(2.0f);
    // The total is 1.06 s, past the first run's end at 1.0 but well before the second's at 2.5.
    Seconds(0.56);
    EXPECT_TRUE(Out()) << "the first run's end stops the flames of the second";
}

TEST_F(TurbinesTest, DeactivateStopsOnlyTheLaterRun) {
    vfx->ActivteTurbines(2.0f);
    Seconds(0.5);
    vfx->ActivteTurbines(5.0f);
    Seconds(0.5);
    // Called at 1.0 s, with one run due to end at 2.0 and the other at 5.5.
    vfx->DeactivateTurbines();
    EXPECT_TRUE(Out());
    left->Play(); // lit again by something else
    right->Play();
    // Reaches 1.9 s, and the next 0.16 reaches 2.06. Only flames lit again can show whether a
    // run's end still puts them out.
    Seconds(0.9);
    EXPECT_TRUE(Burning());
    Seconds(0.16);
    EXPECT_TRUE(Out()) << "the earlier run was not stopped and ends at 2 s";
    left->Play();
    right->Play();
    Seconds(4.5); // past the later run's own end at 5.5 s
    EXPECT_TRUE(Burning()) << "the later run was stopped: nothing puts these flames out";
}

TEST_F(TurbinesTest, AFlameIsListedOnceAndRemovedWhenPresent) {
    vfx->AddFlame(left);
    // Neither the repeated flame nor the null is added, so the count stays at 2.
    vfx->AddFlame(nullptr);
    EXPECT_EQ(vfx->Flames().size(), 2u);
    vfx->RemoveFlame(left);
    // Removing a flame that is no longer listed changes nothing; the right one must remain.
    vfx->RemoveFlame(left);
    ASSERT_EQ(vfx->Flames().size(), 1u);
    vfx->ActivteTurbines(1.0f);
    // A removed flame is left out of later runs.
    EXPECT_FALSE(left->IsPlaying());
    EXPECT_TRUE(right->IsPlaying());
}

} // namespace
