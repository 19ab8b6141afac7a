// Automate, the hand rifle, through the real frame loop and physics: the flash at the muzzle, one
// bullet from the pool aimed at the point and hurting the enemy there, the ready/cooldown cycle on
// the frame clock, and a clear error when the scene lacks its pools.
#include <cmath>

#include "PoolFixture.h"
#include "engine/core/Errors.h"
#include "game/units/Automate.h"

using engine::Vector3;
using game::ParticleType;
using game::ProjectileType;

namespace {

// The rifle as a red soldier carries it.
class RedAutomate : public game::Automate {
public:
    RedAutomate() {
        _selfTag = "RedTeam";
        _enemyTag = "BlueTeam";
        SetBulletSpeed(40);
    }
};

class AutomateFire : public combat_test::PoolFixture {
protected:
    void WithPools() {
        ProjectilePool({{ProjectileType::Automate, &ProjectileTemplate("Bullet"), 2}});
        ParticlePool({{ParticleType::BulletExplosion, &ParticleTemplate("Flash"), 1}});
    }
    RedAutomate& Rifle(Vector3 at = {}) {
        RedAutomate& r = Object("Rifle", at).AddComponent<RedAutomate>();
        r.DamageValue = 20;
        r.Cooldown = 0.5f;
        return r;
    }
};

TEST_F(AutomateFire, OneBulletHitsTheEnemyAtThePointAndTheFlashPlaysAtTheMuzzle) {
    WithPools();
    engine::SceneObject& tank = Unit("Tank", "BlueTeam", {10, 0, 10}, 100);
    RedAutomate& rifle = Rifle({0, 0, 0});
    ASSERT_TRUE(rifle.CanFire());
    rifle.Fire({10, 0, 10});
    EXPECT_FALSE(rifle.CanFire());
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Hp(tank), 80) << "one bullet of the weapon's damage";
    engine::SceneObject* flash = scene.Find("Particles/BulletExplosion");
    ASSERT_NE(flash, nullptr);
    bool flashAtMuzzle = false;
    for (engine::Transform* t : flash->GetTransform().Children())
        flashAtMuzzle |= glm::length(t->Position()) < 1e-4f;
    EXPECT_TRUE(flashAtMuzzle);
}

TEST_F(AutomateFire, ReadyAgainWhenTheCooldownHasRunOnTheFrameClock) {
    WithPools();
    RedAutomate& rifle = Rifle();
    rifle.Fire({0, 0, 5});
    Seconds(0.4);
    EXPECT_FALSE(rifle.CanFire());
    Seconds(0.2);
    EXPECT_TRUE(rifle.CanFire());
}

TEST_F(AutomateFire, TargetAtTheMuzzleSendsWithoutTurning) {
    WithPools();
    RedAutomate& rifle = Rifle({1, 2, 3});
    EXPECT_NO_THROW(rifle.Fire({1, 2, 3}));
    Frames(2);
    for (engine::Transform* t : scene.Find("Projectiles/Automate")->GetTransform().Children()) {
        Vector3 p = t->Position();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    }
}

TEST_F(AutomateFire, NoPoolsIsAClearErrorAndTheRifleStaysReady) {
    RedAutomate& rifle = Rifle();
    EXPECT_THROW(rifle.Fire({0, 0, 5}), engine::InvalidOperationError);
    EXPECT_TRUE(rifle.CanFire());
}

} // namespace
