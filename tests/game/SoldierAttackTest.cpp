// SoldierAttack of the game's soldier template with its rifle, real pools and its animator: the
// aim delay before the first shot, shots paced by the rifle's cooldown, the bounded turn, and the
// return to idle when the target dies or is freed, after which a new target waits the full delay
// again.
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "SoldierBuilder.h"
#include "game/units/SoldierAttack.h"
#include "game/units/TargetFinderService.h"

using combat_test::TestTarget;
using engine::Vector3;

namespace {

class SoldierAttackTest : public combat_test::PoolFixture {
protected:
    SoldierAttackTest() {
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 4}});
        ParticlePool({{"BulletExplosion", "Flash", 2}});
        Object("Ground", {0, -0.5f, 0}).AddComponent<engine::BoxCollider>().Size = {200, 1, 200};
        combat_test::UseGameSoldier(content);
        combat_test::SoldierParts parts = combat_test::SpawnSoldier(content);
        animator = parts.Animator;
        attack = parts.Attack;
        attack->Fired.Subscribe([this] { ShotSteps.push_back(step); });
    }
    // One physics step as the soldier drives it: the frame, the attack's tick, its fixed tick.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            ++step;
            Frames(1);
            attack->Tick(0.02f);
            attack->FixedTick();
        }
    }
    TestTarget& Target(Vector3 at) { return Object("Target", at).AddComponent<TestTarget>(); }
    float Yaw() const { return attack->GetTransform().EulerAngles().y; }

    game::TargetFinderService registry;
    engine::Animator* animator;
    game::SoldierAttack* attack;
    std::vector<int> ShotSteps;
    int step = 0;
};

TEST_F(SoldierAttackTest, WaitsTheAimDelayThenFiresAtTheRiflesPace) {
    attack->SetTarget(&Target({0, 0, 20}));
    Steps(25);
    EXPECT_TRUE(ShotSteps.empty()) << "0.5 s of aiming first";
    EXPECT_TRUE(animator->GetBool("Shooting"));
    Steps(60);
    ASSERT_GE(ShotSteps.size(), 3u);
    EXPECT_EQ(ShotSteps[0], 26);
    EXPECT_NEAR(ShotSteps[1] - ShotSteps[0], 25, 1) << "the rifle's 0.5 s cooldown";
}

TEST_F(SoldierAttackTest, TurnsAtMostItsSpeedPerStep) {
    attack->SetTarget(&Target({20, 0, 0})); // 90 degrees to the right
    std::vector<float> expected{25, 50, 75, 90, 90};
    for (float yaw : expected) {
        Steps(1);
        EXPECT_NEAR(Yaw(), yaw, 1e-3f);
    }
}

struct LossCase {
    const char* Name;
    bool FreeTheTarget; // else it dies
};

class SoldierAttackLoss : public SoldierAttackTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SoldierAttackLoss, GoesIdleAndTheNextTargetWaitsTheFullDelay) {
    TestTarget& first = Target({0, 0, 20});
    attack->SetTarget(&first);
    Steps(30);
    const size_t shots = ShotSteps.size();
    ASSERT_GT(shots, 0u);
    if (GetParam().FreeTheTarget) {
        engine::Destroy(first.GetSceneObject());
    } else {
        first.Alive = false;
    }
    Steps(20);
    EXPECT_EQ(ShotSteps.size(), shots);
    EXPECT_FALSE(animator->GetBool("Shooting"));
    attack->SetTarget(&Target({0, 0, 10}));
    const int chosen = step;
    Steps(40);
    ASSERT_GT(ShotSteps.size(), shots);
    EXPECT_EQ(ShotSteps[shots], chosen + 26);
}

INSTANTIATE_TEST_SUITE_P(Table, SoldierAttackLoss,
                         ::testing::Values(LossCase{"target_dies", false}, LossCase{"target_freed", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
