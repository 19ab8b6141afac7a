// SoldierAttack with a real rifle, real pools and a real animator: the aim delay before the first
// shot, shots paced by the rifle's cooldown, the bounded turn, and the return to idle when the
// target dies or is freed, after which a new target waits the full delay again.
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/units/Automate.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/SoldierAttack.h"

using combat_test::TestTarget;
using engine::Vector3;
using game::ParticleType;
using game::ProjectileType;

namespace {

class SoldierAttackTest : public combat_test::PoolFixture {
protected:
    SoldierAttackTest() {
        ProjectilePool({{ProjectileType::Automate, &ProjectileTemplate("Bullet"), 4}});
        ParticlePool({{ParticleType::BulletExplosion, &ParticleTemplate("Flash"), 2}});
        controller.AddBool("Shooting");
        engine::SceneObject& soldier = Object("Soldier");
        animator = &soldier.AddComponent<engine::Animator>();
        animator->SetController(&controller);
        auto& animation = soldier.AddComponent<game::SoldierAnimation>();
        animation.SetAnimator(animator);
        rifle = &soldier.AddComponent<game::Automate>();
        rifle->Cooldown = 0.3f;
        attack = &soldier.AddComponent<game::SoldierAttack>();
        attack->SetParts(rifle, &animation, &soldier);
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

    engine::AnimatorController controller{"Soldier"};
    engine::Animator* animator;
    game::Automate* rifle;
    game::SoldierAttack* attack;
    std::vector<int> ShotSteps;
    int step = 0;
};

TEST_F(SoldierAttackTest, WaitsTheAimDelayThenFiresAtTheRiflesPace) {
    attack->SetTarget(&Target({0, 0, 20}));
    Steps(25);
    EXPECT_TRUE(ShotSteps.empty()) << "0.5 s of aiming first";
    EXPECT_TRUE(animator->GetBool("Shooting"));
    Steps(40);
    ASSERT_GE(ShotSteps.size(), 3u);
    EXPECT_EQ(ShotSteps[0], 26);
    EXPECT_NEAR(ShotSteps[1] - ShotSteps[0], 15, 1) << "0.3 s cooldown";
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
