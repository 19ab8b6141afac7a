// The turret attack and the twin main gun, built from templates and run through the real frame
// loop, physics and pools: the bounded turn and the swing back to rest, the fire delay once per
// engagement, weapons that cannot fire skipped, two muzzles and two pooled Tank shells per shot
// that hurt the red army, and the gun's ready/cooldown cycle (a disabled gun stays cooling).
#include <vector>

#include "PoolFixture.h"
#include "engine/core/Errors.h"
#include "game/core/TransformExtensions.h"
#include "game/units/TankAttack.h"
#include "game/units/TankDulo.h"

using combat_test::TestTarget;
using engine::Vector3;
using game::ProjectileType;

namespace {

// A weapon that only records its shots; whether it can fire is the test's.
class CountingWeapon : public game::TankWeapon {
public:
    // No fields are read from content, but the type still needs this to be registered and named in
    // a template.
    static void Reflect(engine::TypeBuilder<CountingWeapon>&) {}
    bool Ready = true;
    std::vector<Vector3> Shots;
    bool CanFire() const override { return Ready; }
    // Firing leaves Ready alone, so there is no cooldown: once the aim delay is over, this weapon
    // can record a shot on every step.
    void Fire(Vector3 target) override { Shots.push_back(target); }
};

class TankAttackTest : public combat_test::PoolFixture {
protected:
    TankAttackTest() {
        // The template below names this type, so it has to be registered before the tank is
        // spawned.
        content.Registry().RegisterComponent<CountingWeapon>();
        // Both weapons hang under the turret and turn with it. Their order in the list matters:
        // the first one is the attack's current weapon at the start.
        content.Template("Tank", R"({"name": "Tank", "components": [{"type": "TankAttack",
            "_weapons": [{"ref": "Tower/Main", "component": "CountingWeapon"},
                         {"ref": "Tower/Second", "component": "CountingWeapon"}],
            "_tower": {"ref": "Tower"}}],
            "children": [{"name": "Tower", "children": [
                {"name": "Main", "components": [{"type": "CountingWeapon"}]},
                {"name": "Second", "components": [{"type": "CountingWeapon"}]}]}]})");
        engine::SceneObject& tank = content.Spawn("Tank");
        tower = &tank.GetTransform().Find("Tower")->GetSceneObject();
        main = tank.GetTransform().Find("Tower/Main")->GetSceneObject().GetComponent<CountingWeapon>();
        second = tank.GetTransform().Find("Tower/Second")->GetSceneObject().GetComponent<CountingWeapon>();
        attack = tank.GetComponent<game::TankAttack>();
    }
    // One physics step as the owner drives it: the frame, the attack's tick, its fixed tick.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            // The step length is passed by hand, so ten steps give the attack 0.2 s, the length of
            // its aim delay.
            attack->Tick(0.02f);
            attack->FixedTick();
        }
    }
    // Steps until `weapon` has `count` shots, at most `limit` steps; returns the steps taken.
    int StepsUntilShots(size_t count, int limit, CountingWeapon* weapon = nullptr) {
        if (!weapon) weapon = main;
        int steps = 0;
        while (weapon->Shots.size() < count && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    TestTarget& Target(Vector3 at) { return Object("Target", at).AddComponent<TestTarget>(); }
    float TowerYaw() const { return tower->GetTransform().EulerAngles().y; }

    engine::SceneObject* tower;
    CountingWeapon* main;
    CountingWeapon* second;
    game::TankAttack* attack;
};

TEST_F(TankAttackTest, TheTurretTurnsAtMostTwoDegreesAStepAndSwingsBackToRest) {
    TestTarget& target = Target({20, 0, 0}); // 90 degrees to the right
    attack->SetTarget(&target);
    // The target is 90 degrees away, yet each step adds just 2, so the limit is what shows here
    // and not the angle to the target.
    for (float yaw : {2.0f, 4.0f, 6.0f}) {
        Steps(1);
        EXPECT_NEAR(TowerYaw(), yaw, 1e-3f);
    }
    // Three steps are done, and 42 more make 45, exactly the number that 90 degrees takes at 2 a
    // step.
    Steps(42);
    EXPECT_NEAR(TowerYaw(), 90, 1e-3f) << "and rests on the target";
    target.Alive = false;
    Steps(1);
    // The return is a blend, not a fixed rate: one step takes off 4 percent of the angle, from 90
    // to 86.4 degrees.
    EXPECT_NEAR(TowerYaw(), 90 * (1 - 2 * 0.02f), 0.05f) << "blended toward rest by 2 x the step";
    // At 0.96 per step, 300 steps leave well under a thousandth of a degree.
    Steps(300);
    // Yaw may read just under 360 when the turret is a hair left of rest, so it is brought to a
    // signed angle before the comparison.
    EXPECT_NEAR(TowerYaw() > 180 ? TowerYaw() - 360 : TowerYaw(), 0, 0.05f);
}

TEST_F(TankAttackTest, TheDelayCountsOncePerEngagement) {
    TestTarget& first = Target({0, 0, 20});
    TestTarget& next = Target({5, 0, 20});
    attack->SetTarget(&first);
    Steps(10);
    EXPECT_TRUE(main->Shots.empty()) << "0.2 s of aiming first";
    StepsUntilShots(1, 2); // the delay ends on the tenth or eleventh tick (float sums)
    ASSERT_EQ(main->Shots.size(), 1u);
    EXPECT_EQ(main->Shots.back(), Vector3(0, 0, 20)) << "at the aim point";
    EXPECT_EQ(attack->CurrentTarget(), &first);

    attack->SetTarget(&next); // straight from one live target to another
    const size_t before = main->Shots.size();
    // The new target is about 14 degrees to the side and the turret turns 2 degrees a step, so
    // this shot also shows that firing does not wait for the barrel to line up.
    Steps(1);
    ASSERT_EQ(main->Shots.size(), before + 1);
    EXPECT_EQ(main->Shots.back(), Vector3(5, 0, 20)) << "no new delay";

    next.Alive = false; // one step without a live target ends the engagement
    Steps(1);
    EXPECT_EQ(attack->CurrentTarget(), nullptr);
    // The first target is still alive, so what is tested is the broken engagement and not a change
    // of target.
    attack->SetTarget(&first);
    Steps(10);
    EXPECT_EQ(main->Shots.size(), before + 1) << "the full delay again";
    EXPECT_LE(StepsUntilShots(before + 2, 2), 2);
    EXPECT_EQ(main->Shots.size(), before + 2);
}

TEST_F(TankAttackTest, ADeadTargetHandedOnFiresNothing) {
    TestTarget& target = Target({0, 0, 20});
    attack->SetTarget(&target);
    Steps(10);
    StepsUntilShots(1, 2);
    ASSERT_EQ(main->Shots.size(), 1u);
    target.Alive = false;
    // Twenty steps are twice the aim delay, so a delay that started again for the dead target
    // would have run out and shown up as a shot.
    Steps(20); // the driver keeps handing the dead target
    EXPECT_EQ(main->Shots.size(), 1u);
    EXPECT_EQ(attack->CurrentTarget(), nullptr);
}

TEST_F(TankAttackTest, AWeaponThatCannotFireIsSkippedAndTheOthersStillFire) {
    attack->SetTarget(&Target({0, 0, 20}));
    main->Ready = false;
    Steps(10);
    // Counts on the second gun, since the main one never fires here. Stopping at its first shot is
    // what makes the exact count below hold.
    StepsUntilShots(1, 2, second);
    EXPECT_TRUE(main->Shots.empty());
    EXPECT_EQ(second->Shots.size(), 1u);
    // Being unable to fire does not cost the main gun its place as current weapon; that changes
    // through ChangeWeapon.
    EXPECT_EQ(attack->CurrentWeapon(), main) << "element 0 is the main gun";
    attack->ChangeWeapon(second);
    EXPECT_EQ(attack->CurrentWeapon(), second);
}

// Drives the gun directly, without a turret attack, so aim delay and turning play no part in these
// tests.
class TwinGun : public combat_test::PoolFixture {
protected:
    TwinGun() {
        // The main gun as the tank carries it: two muzzles on the turret, a flash at each.
        auto flash = [](const std::string& muzzle) {
            // References are resolved from the tank's root, so each flash needs its muzzle's name
            // in the path to find its own particle system and not the other one's.
            return R"({"name": "Flash", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}},
                {"type": "Particle", "_vfx": {"ref": ")" +
                   muzzle + R"(/Flash", "component": "ParticleSystem"}}]})";
        };
        content.Template("Tank", R"({"name": "Tank", "children": [
            {"name": "MuzzleRight", "transform": {"position": [0.5, 2, 1.5]}, "children": [)" +
                                     flash("MuzzleRight") + R"(]},
            {"name": "MuzzleLeft", "transform": {"position": [-0.5, 2, 1.5]}, "children": [)" +
                                     flash("MuzzleLeft") + R"(]},
            {"name": "MainGun", "components": [{"type": "TankDulo", "DamageValue": 30, "Cooldown": 0.5,
                "_selfTag": "BlueTeam", "_enemyTag": "RedTeam", "_bulletSpeed": 40,
                "_muzzleRight": {"ref": "MuzzleRight"}, "_muzzleLeft": {"ref": "MuzzleLeft"},
                "_fireVFXRight": {"ref": "MuzzleRight/Flash", "component": "Particle"},
                "_fireVFXLeft": {"ref": "MuzzleLeft/Flash", "component": "Particle"}}]}]})");
        engine::SceneObject& tank = content.Spawn("Tank");
        right = &tank.GetTransform().Find("MuzzleRight")->GetSceneObject();
        left = &tank.GetTransform().Find("MuzzleLeft")->GetSceneObject();
        flashRight = right->GetTransform().Find("Flash")->GetSceneObject().GetComponent<game::Particle>();
        flashLeft = left->GetTransform().Find("Flash")->GetSceneObject().GetComponent<game::Particle>();
        gun = tank.GetTransform().Find("MainGun")->GetSceneObject().GetComponent<game::TankDulo>();
    }
    // Kept out of the constructor so that one test can fire with no pool in the scene. The shell
    // template comes first because the pool entry refers to it by name.
    void WithPools() {
        ShotTemplate("Shell");
        ProjectilePool({{"Tank", "Shell", 4}});
    }
    // The pool also holds idle copies, so those not in flight are left out. The rest keep the
    // pool's order, which the shot test relies on to tell the right shell from the left.
    std::vector<game::Projectile*> FlyingShells() {
        std::vector<game::Projectile*> flying;
        for (engine::SceneObject* copy : Copies("Projectiles", "Tank"))
            if (auto* p = copy->GetComponent<game::Projectile>(); p && p->IsFlying()) flying.push_back(p);
        return flying;
    }

    engine::SceneObject* right;
    engine::SceneObject* left;
    game::TankDulo* gun;
    game::Particle* flashRight = nullptr;
    game::Particle* flashLeft = nullptr;
};

TEST_F(TwinGun, OneShotSendsAPooledShellFromEachMuzzleAndPlaysBothFlashes) {
    WithPools();
    // The enemy stands at muzzle height with 100 health, so two hits of 30 leave the 40 checked at
    // the end.
    engine::SceneObject& enemy = Unit("Enemy", "RedTeam", {0, 2, 20}, 100);
    ASSERT_TRUE(gun->CanFire());
    gun->Fire({0, 2, 20});
    EXPECT_FALSE(gun->CanFire());
    std::vector<game::Projectile*> shells = FlyingShells();
    ASSERT_EQ(shells.size(), 2u);
    // No frame has run since the shot, so the shells still sit exactly on their muzzles. The right
    // one is fired first.
    EXPECT_EQ(shells[0]->GetTransform().Position(), right->GetTransform().Position());
    EXPECT_EQ(shells[1]->GetTransform().Position(), left->GetTransform().Position());
    for (game::Projectile* shell : shells) {
        EXPECT_FLOAT_EQ(shell->Speed, 40);
        EXPECT_EQ(shell->SenderEnemyTag(), "RedTeam");
    }
    EXPECT_EQ(flashRight->GetTransform().Position(), right->GetTransform().Position());
    EXPECT_EQ(flashLeft->GetTransform().Position(), left->GetTransform().Position());
    EXPECT_TRUE(flashRight->Vfx()->IsPlaying());
    EXPECT_TRUE(flashLeft->Vfx()->IsPlaying());
    // The enemy is about 18.5 units from the muzzles, which a shell at 40 units a second covers in
    // under half a second.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Hp(enemy), 40) << "both shells hit with the gun's damage";
}

TEST_F(TwinGun, ReadyAgainAfterItsCooldownOnTheFrameClock) {
    WithPools();
    gun->Fire({0, 0, 20});
    // The cooldown is 0.5 s: 0.4 s is short of it, and the further 0.12 s brings the total to 0.52
    // s, just past it.
    Seconds(0.4);
    EXPECT_FALSE(gun->CanFire());
    Seconds(0.12);
    EXPECT_TRUE(gun->CanFire());
}

TEST_F(TwinGun, ADisabledGunStaysCoolingUntilEnabledAndItsCooldownEnds) {
    WithPools();
    gun->Fire({0, 0, 20});
    gun->SetEnabled(false);
    // Four times the cooldown goes by while the gun is disabled, and none of it makes the gun
    // ready.
    Seconds(2.0);
    EXPECT_FALSE(gun->CanFire());
    gun->SetEnabled(true);
    // Long enough for a whole cooldown counted from the moment of enabling.
    Seconds(0.52);
    EXPECT_TRUE(gun->CanFire());
}

TEST_F(TwinGun, WithoutAProjectilePoolTheErrorIsClearAndTheGunStaysReady) {
    EXPECT_THROW(gun->Fire({0, 0, 20}), engine::InvalidOperationError);
    // The failed shot must not start the cooldown, so the gun can fire as soon as a pool exists.
    EXPECT_TRUE(gun->CanFire());
}

} // namespace
