// Projectiles through the real frame loop and real physics, from templates and pools as the game
// makes them: a shot hurts only an enemy-tagged collider with health, flies through its own side,
// walls and enemy colliders without health, hits a thin enemy it passes between two steps and one
// right in front of the muzzle when fired in a physics step, returns to the pool after its life
// time, hangs at time scale 0, keeps its sender's tags when the sender is gone; the ballistic shell
// faces its point, blasts on contact and at the end of its life, and plays its two effects.
#include "PoolFixture.h"
#include "engine/core/Errors.h"

using combat_test::PoolFixture;
using combat_test::TestSender;
using engine::Vector3;
using game::ProjectileType;

namespace {

// The members are initialised in the order they are declared, before the constructor's body: first
// the sender, then the pool with its template. The base class is complete by then, so its content
// folder and scene can be used in the initialisers.
class Shots : public PoolFixture {
protected:
    // Runs once the sender and the pool exist, giving both a frame before the test begins.
    Shots() { Frames(1); }
    // The template is written before the pool, whose entry refers to it by name. Two copies are
    // made at the start.
    game::ProjectilesObjectPool& MakePool() {
        ShotTemplate("Shot");
        return ProjectilePool({{"Rocket", "Shot", 2}});
    }
    TestSender& sender = Object("Gun").AddComponent<TestSender>();
    game::ProjectilesObjectPool& pool = MakePool();

    // A shot from the origin along +z at the default speed (80 per second).
    game::Projectile& Fire(float damage = 15) {
        game::Projectile& p = pool.GetProjectile(ProjectileType::Rocket);
        // A copy from the pool stands wherever its last flight left it, so it is placed before
        // Send starts the new flight.
        p.GetTransform().SetPositionAndRotation({0, 0, 0}, engine::math::Identity());
        p.Send({0, 0, 1}, damage, &sender);
        return p;
    }
};

struct PassCase {
    const char* Name;
    const char* Tag;
    float Hp; // 0: no Health
    bool Trigger;
    // Whether the shot should end on this object and take health from it.
    bool Hurt;
};

class ShotMeets : public Shots, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ShotMeets, HurtsOnlyEnemyTaggedCollidersWithHealth) {
    const PassCase& c = GetParam();
    // Both units stand on the flight line, at 12 and at 30. In half a second at 80 per second the
    // shot covers 40, so it reaches the second one unless the first one stops it.
    engine::SceneObject& thing = Unit("Thing", c.Tag, {0, 0, 12}, c.Hp, c.Trigger);
    engine::SceneObject& enemy = Unit("Enemy", "RedTeam", {0, 0, 30}, 100);
    game::Projectile& shot = Fire();
    Seconds(0.5);
    // With 0 the unit has no Health component, so there is no value to read.
    if (c.Hp > 0) {
        // A hit takes the default damage of 15: 50 - 15 = 35.
        EXPECT_FLOAT_EQ(Hp(thing), c.Hurt ? 35 : c.Hp);
    }
    if (c.Hurt) {
        EXPECT_FLOAT_EQ(Hp(enemy), 100) << "the shot ended on the first one";
        // The name recorded with the damage is the sender's own tag.
        EXPECT_EQ(thing.GetComponent<game::Health>()->LastDamageSenderName(), "BlueTeam");
    } else {
        EXPECT_FLOAT_EQ(Hp(enemy), 85) << "it flew on to the enemy behind";
    }
    // Holds for every row: the shot ends either on the first object or on the enemy behind it.
    EXPECT_FALSE(shot.GetSceneObject().ActiveSelf()) << "back in the pool";
}

// The two enemy rows differ only in the trigger flag, which must make no difference. The other
// rows each lack the enemy tag or the health, and the shot has to pass them.
INSTANTIATE_TEST_SUITE_P(Table, ShotMeets,
                         ::testing::Values(PassCase{"enemy_with_health", "RedTeam", 50, false, true},
                                           PassCase{"enemy_trigger_with_health", "RedTeam", 50, true, true},
                                           PassCase{"enemy_without_health", "RedTeam", 0, false, false},
                                           PassCase{"own_side_with_health", "BlueTeam", 50, false, false},
                                           PassCase{"untagged_wall", "", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// At 8 units a frame the shot stands at 0, 8 and 16. The plate at 10.3 is only 0.05 thick, far
// from any of these positions even with the shot's radius of 0.25, so only a cast along the path
// can find it.
TEST_F(Shots, AThinEnemyBetweenTwoStepsIsStillHit) {
    engine::SceneObject& enemy = Unit("Plate", "RedTeam", {0, 0, 10.3f}, 100);
    enemy.GetComponent<engine::BoxCollider>()->Size = {2, 2, 0.05f};
    game::Projectile& shot = Fire();
    // Called after Send, so it changes the speed of a shot already in flight.
    shot.ChangeSpeed(400); // 8 units a frame
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Hp(enemy), 85);
}

// A gun that fires once, from its own place along +z, in a physics step: the shot's flight takes
// its first step (1.6 at 80 per second) before the physics step sees it.
class FixedStepGun : public engine::Behaviour {
public:
    game::ProjectilesObjectPool* Pool = nullptr;
    TestSender* Sender = nullptr;
    // Lets the test tell a gun that never fired from a shot that missed.
    bool Fired = false;

protected:
    void OnFixedStep() override {
        if (Fired) return;
        // Set before the shot is made, so a frame with several physics steps still fires only
        // once.
        Fired = true;
        game::Projectile& p = Pool->GetProjectile(ProjectileType::Rocket);
        p.GetTransform().SetPositionAndRotation(GetTransform().Position(), engine::math::Identity());
        p.Send({0, 0, 1}, 15, Sender);
    }
};

TEST_F(Shots, AShotFiredInAPhysicsStepSweepsFromTheMuzzle) {
    // The pooled shot last flew far away; the plate stands between the muzzle and where the first
    // step of the new flight puts the shot.
    game::Projectile& last = Fire();
    // Leaves the copy about 40 units down the z axis, so that a sweep starting from the old
    // position would differ clearly from one starting at the muzzle.
    Seconds(0.5);
    last.Destroy();
    // The muzzle is at z = 20 and the first step of 1.6 ends at 21.6. The plate at 20.8 lies
    // between them and is already out of reach of the shot's radius of 0.25, so only a sweep that
    // starts at the muzzle hits it. At x = 30 it is also clear of the first shot's path.
    engine::SceneObject& plate = Unit("Plate", "RedTeam", {30, 0, 20.8f}, 100);
    plate.GetComponent<engine::BoxCollider>()->Size = {2, 2, 0.05f};
    auto& gun = Object("FixedGun", {30, 0, 20}).AddComponent<FixedStepGun>();
    gun.Pool = &pool;
    gun.Sender = &sender;
    Frames(1);
    ASSERT_TRUE(gun.Fired);
    EXPECT_FLOAT_EQ(Hp(plate), 85) << "hit between the muzzle and the shot's first position";
}

TEST_F(Shots, EndsAfterItsLifeTimeAndHangsAtTimeScaleZero) {
    game::Projectile& shot = Fire();
    Seconds(1.0);
    engine::Time::SetTimeScale(0);
    const Vector3 at = shot.GetTransform().Position();
    // Longer than the whole life time, so a timer that ignored the time scale would have ended the
    // shot here.
    Seconds(5);
    EXPECT_TRUE(shot.GetSceneObject().ActiveSelf()) << "game time stands still";
    EXPECT_EQ(shot.GetTransform().Position(), at);
    engine::Time::SetTimeScale(1);
    // 1 + 0.96 = 1.96 s of game time, just short of the 2 s; the 0.06 s that follow bring it to
    // 2.02.
    Seconds(0.96);
    EXPECT_TRUE(shot.GetSceneObject().ActiveSelf());
    Seconds(0.06);
    EXPECT_FALSE(shot.GetSceneObject().ActiveSelf()) << "2 s of game time in all";
    EXPECT_FALSE(shot.IsFlying());
}

TEST_F(Shots, FliesAlongItsOwnAxes) {
    game::Projectile& shot = pool.GetProjectile(ProjectileType::Rocket);
    // The direction given to Send is read in the shot's own axes: a quarter turn about y carries
    // its +z to the world's +x. Half a second at 80 gives 40, and the tolerance of 1.7 allows for
    // one frame's step of 1.6.
    shot.GetTransform().SetPositionAndRotation({0, 0, 0}, engine::math::Euler({0, 90, 0}));
    shot.Send({0, 0, 1}, 1, &sender);
    Seconds(0.5);
    EXPECT_NEAR(shot.GetTransform().Position().x, 40, 1.7f) << "turned to +x, 80 per second";
    EXPECT_NEAR(shot.GetTransform().Position().z, 0, 1e-3f);
}

TEST_F(Shots, AReSentShotStartsAfreshWithTheNewSendersTags) {
    game::Projectile& shot = Fire();
    shot.Destroy();
    TestSender& red = Object("RedGun").AddComponent<TestSender>();
    red.Self = "RedTeam";
    red.Enemy = "BlueTeam";
    // Tagged as the first sender's own side, so a shot that kept its old tags would fly through
    // it.
    engine::SceneObject& blue = Unit("Blue", "BlueTeam", {0, 0, 10}, 100);
    game::Projectile& again = pool.GetProjectile(ProjectileType::Rocket);
    // The rest of the test is only about re-sending if the pool hands out the very same copy.
    EXPECT_EQ(&again, &shot);
    again.GetTransform().SetPositionAndRotation({0, 0, 0}, engine::math::Identity());
    again.Send({0, 0, 1}, 30, &red);
    Seconds(0.3);
    // 100 - 30: the damage is taken from the new Send too, not the 15 of the first flight.
    EXPECT_FLOAT_EQ(Hp(blue), 70);
}

TEST_F(PoolFixture, AReSentShotStartsWithAnEmptyTrail) {
    content.Template("Traced", R"({"name": "Traced", "components": [
        {"type": "SphereCollider", "IsTrigger": true, "CastAlongPath": true, "Radius": 0.12},
        {"type": "TrailRenderer"},
        {"type": "Projectile", "Trail": {"ref": ".", "component": "TrailRenderer"}}]})");
    auto& pool = ProjectilePool({{"Automate", "Traced", 1}});
    combat_test::TestSender& sender = Object("Gun").AddComponent<combat_test::TestSender>();
    game::Projectile& shot = pool.GetProjectile(ProjectileType::Automate);
    ASSERT_EQ(shot.Trail.Get(), shot.GetComponent<engine::TrailRenderer>()) << "the copy draws its own trail";
    shot.Send({0, 0, 1}, 1, &sender);
    Seconds(0.2);
    // Makes sure there was a trail to clear; otherwise the check at the end would pass for
    // nothing.
    ASSERT_GT(shot.Trail->PointCount(), 0);
    shot.Destroy();
    game::Projectile& again = pool.GetProjectile(ProjectileType::Automate);
    // The first flight ran along x = 0 and the second starts at x = 50, so a point left over from
    // the first is easy to tell. The points are read right after Send, before any frame could hide
    // a leftover.
    again.GetTransform().SetPosition({50, 0, 0});
    again.Send({0, 0, 1}, 1, &sender);
    for (const auto& point : again.Trail->Points())
        EXPECT_GT(point.Position.x, 49) << "nothing left of the last flight";
}

TEST_F(Shots, AShotOutlivesItsSenderAndKeepsItsTags) {
    engine::SceneObject& enemy = Unit("Enemy", "RedTeam", {0, 0, 20}, 100);
    Fire();
    // The frame that follows carries out the destruction while the shot is still far from the
    // enemy at 20. When it hits, it can no longer ask the sender, so the tags must have been taken
    // over at Send. The fixture's sender reference is dead from here on.
    engine::Destroy(sender.GetSceneObject());
    Frames(1);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Hp(enemy), 85);
}

TEST_F(Shots, ANegativeSpeedIsRefused) {
    game::Projectile& shot = Fire();
    try {
        shot.ChangeSpeed(-1);
        FAIL();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Speed can't be less zero");
    }
    // The refusal comes before any change, so the shot keeps its speed.
    EXPECT_FLOAT_EQ(shot.Speed, 80);
}

// --- The ballistic shell -------------------------------------------------------------------------

class Shells : public PoolFixture {
protected:
    Shells() { Frames(1); }
    // The effect pool is loaded as well, because a shell takes its explosion and its fire from
    // there when it blasts. All templates come before the pools that name them.
    game::ProjectilesObjectPool& MakePools() {
        ShotTemplate("Shell", "ProjectileBallistic");
        EffectTemplate("Boom");
        EffectTemplate("Fire");
        ParticlePool({{"ExplosionMedium", "Boom", 1}, {"Fire", "Fire", 1}});
        return ProjectilePool({{"Mortar", "Shell", 1}});
    }
    TestSender& sender = Object("Mortar").AddComponent<TestSender>();
    game::ProjectilesObjectPool& pool = MakePools();

    game::ProjectileBallistic& Fire(Vector3 from, Vector3 point) {
        // The cast relies on the Mortar entry using the "Shell" template, whose component is a
        // ProjectileBallistic.
        auto& shell = static_cast<game::ProjectileBallistic&>(pool.GetProjectile(ProjectileType::Mortar));
        shell.GetTransform().SetPosition(from);
        shell.ChangeSpeed(20);
        // For a shell the first argument is a point in the world, not a direction as for a plain
        // shot, so the position has to be set first.
        shell.Send(point, 10, &sender);
        return shell;
    }
    // The active copy of an effect type, or null.
    game::Particle* Playing(const std::string& type) {
        // Copies that aren't playing are switched off, so an active copy is one whose effect is
        // running.
        for (engine::SceneObject* copy : Copies("Particles", type))
            if (copy->ActiveSelf()) return copy->GetComponent<game::Particle>();
        return nullptr;
    }
};

TEST_F(Shells, FacesItsPointAndFliesOnPastIt) {
    // The point is about 14.1 away and lies halfway between +x and +z, so both parts of the
    // forward vector are 1/√2, about 0.7071. In 1.5 s the shell covers 30, more than twice that
    // distance.
    game::ProjectileBallistic& shell = Fire({0, 0, 0}, {10, 0, 10});
    const Vector3 forward = shell.GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.7071f, 1e-4f);
    Seconds(1.5);
    const Vector3 p = shell.GetTransform().Position();
    EXPECT_NEAR(std::hypot(p.x, p.z), 30, 0.5f) << "straight on at 20 per second, past the point";
    EXPECT_NEAR(p.x, p.z, 1e-3f);
}

TEST_F(Shells, ADirectHitHurtsTwiceAndTheBlastReachesEnemiesWithinItsRadius) {
    engine::SceneObject& hit = Unit("Hit", "RedTeam", {0, 0, 10}, 100);
    // Near stands 5.5 to the side, off the flight path but within the blast's 7, so it takes the
    // blast alone. Far is 9 behind the target and out of reach; the ally is only 2 away and is
    // spared by its tag.
    engine::SceneObject& near = Unit("Near", "RedTeam", {5.5f, 0, 10}, 100);
    engine::SceneObject& far = Unit("Far", "RedTeam", {0, 0, 19}, 100);
    engine::SceneObject& ally = Unit("Ally", "BlueTeam", {-2, 0, 10}, 100);
    game::ProjectileBallistic& shell = Fire({0, 0, 0}, {0, 0, 10});
    Seconds(1);
    EXPECT_FALSE(shell.GetSceneObject().ActiveSelf());
    // 10 for the contact and 10 for the blast: 100 - 20 = 80.
    EXPECT_FLOAT_EQ(Hp(hit), 80) << "contact and blast";
    EXPECT_FLOAT_EQ(Hp(near), 90);
    EXPECT_FLOAT_EQ(Hp(far), 100);
    EXPECT_FLOAT_EQ(Hp(ally), 100);
}

TEST_F(Shells, AtTheEndOfItsLifeItStillBlastsAndPlaysBothEffects) {
    engine::SceneObject& enemy = Unit("Enemy", "RedTeam", {0, 0, 43}, 100);
    game::ProjectileBallistic& shell = Fire({0, 0, 0}, {0, 0, 1}); // 2 s at 20: ends at z = 40
    // The shell is at about z = 38, already within 7 of the enemy, yet nothing has blasted: being
    // near an enemy doesn't set it off.
    Seconds(1.9);
    EXPECT_TRUE(shell.GetSceneObject().ActiveSelf());
    EXPECT_EQ(Playing("ExplosionMedium"), nullptr);
    Seconds(0.2);
    ASSERT_FALSE(shell.GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Hp(enemy), 90) << "3 away from the end point, inside 7";
    // Looked up about 0.1 s after the blast. The effects last 0.5 s and then switch themselves
    // off, so a much later look would find none.
    game::Particle* boom = Playing("ExplosionMedium");
    game::Particle* fire = Playing("Fire");
    ASSERT_NE(boom, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_NEAR(boom->GetTransform().Position().z, 40, 0.5f);
    EXPECT_NEAR(fire->GetTransform().Position().y, -3, 1e-4f) << "the fire plays 3 below the blast";
}

TEST_F(Shells, AShellDestroyedTwiceBlastsOnce) {
    engine::SceneObject& enemy = Unit("Enemy", "RedTeam", {0, 0, -7}, 100);
    game::ProjectileBallistic& shell = Fire({0, 0, -10}, {0, 0, 0});
    shell.Destroy();
    shell.Destroy();
    // The enemy is 3 from the shell and loses 10 without a frame being run, so the blast happens
    // inside Destroy. A second blast would have left 80.
    EXPECT_FLOAT_EQ(Hp(enemy), 90);
}

} // namespace
