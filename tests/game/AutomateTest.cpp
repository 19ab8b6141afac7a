// Automate, the hand rifle, built from a template and fired through the real frame loop, physics
// and pools: the flash at its muzzle, one bullet from the pool aimed at the point and hurting the
// enemy there, a target at the muzzle sending the bullet unturned, and a clear error when the
// scene lacks its pools.
#include <cmath>

#include "PoolFixture.h"
#include "engine/core/Errors.h"
#include "game/units/Automate.h"

using engine::Vector3;
using game::ProjectileType;

namespace {

class AutomateFire : public combat_test::PoolFixture {
protected:
    AutomateFire() {
        // The rifle as a red soldier carries it, its muzzle in front of it.
        content.Template("Rifle", R"({"name": "Rifle", "components": [{"type": "Automate",
            "DamageValue": 20, "Cooldown": 0.5, "_selfTag": "RedTeam", "_enemyTag": "BlueTeam",
            "_bulletSpeed": 40, "_muzzle": {"ref": "Muzzle"}}],
            "children": [{"name": "Muzzle", "transform": {"position": [0, 1, 0.5]}}]})");
    }
    void WithPools() {
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 2}});
        ParticlePool({{"BulletExplosion", "Flash", 1}});
    }
    game::Automate& Rifle(Vector3 at = {}) {
        return *content.Spawn("Rifle", at).GetComponent<game::Automate>();
    }
    game::Projectile* Flying() {
        for (engine::SceneObject* copy : Copies("Projectiles", "Automate"))
            if (copy->ActiveSelf()) return copy->GetComponent<game::Projectile>();
        return nullptr;
    }
};

TEST_F(AutomateFire, OneBulletFromTheMuzzleHitsTheEnemyAtThePointAndTheFlashPlaysThere) {
    WithPools();
    engine::SceneObject& tank = Unit("Tank", "BlueTeam", {10, 1, 10.5f}, 100);
    game::Automate& rifle = Rifle();
    ASSERT_TRUE(rifle.CanFire());
    rifle.Fire({10, 1, 10.5f});
    EXPECT_FALSE(rifle.CanFire());
    game::Projectile* bullet = Flying();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->Speed, 40) << "the rifle's bullet speed";
    EXPECT_NEAR(bullet->GetTransform().Forward().x, std::sqrt(0.5f), 1e-4f) << "turned toward the point";
    const std::vector<engine::SceneObject*> flashes = Copies("Particles", "BulletExplosion");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->GetTransform().Position(), Vector3(0, 1, 0.5f)) << "at the muzzle";
    EXPECT_TRUE(flashes[0]->GetComponent<game::Particle>()->Vfx()->IsPlaying());
    Seconds(1.5);
    EXPECT_FLOAT_EQ(Hp(tank), 80) << "one bullet of the weapon's damage";
}

TEST_F(AutomateFire, ATargetAtTheMuzzleSendsTheBulletUnturned) {
    WithPools();
    game::Automate& rifle = Rifle({1, 1, 2.5f});
    rifle.Fire({20, 2, 3}); // the pooled bullet now heads for +x
    game::Projectile* first = Flying();
    ASSERT_NE(first, nullptr);
    ASSERT_GT(first->GetTransform().Forward().x, 0.9f);
    first->Destroy();
    Seconds(0.6);
    rifle.Fire({1, 2, 3}); // the muzzle itself
    game::Projectile* again = Flying();
    ASSERT_EQ(again, first) << "the same copy from the pool";
    const engine::Quaternion r = again->GetTransform().Rotation();
    EXPECT_NEAR(std::abs(r.w), 1, 1e-5f) << "unturned, not along its last heading";
    Frames(2);
    const Vector3 p = again->GetTransform().Position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_GT(p.z, 3) << "off along its own forward axis";
}

TEST_F(AutomateFire, NoPoolsIsAClearErrorAndTheRifleStaysReady) {
    game::Automate& rifle = Rifle();
    EXPECT_THROW(rifle.Fire({0, 0, 5}), engine::InvalidOperationError);
    EXPECT_TRUE(rifle.CanFire());
    ShotTemplate("Bullet");
    ProjectilePool({{"Automate", "Bullet", 1}});
    EXPECT_THROW(rifle.Fire({0, 0, 5}), engine::InvalidOperationError) << "no effect pool for the flash";
    EXPECT_TRUE(rifle.CanFire());
    EXPECT_EQ(Flying(), nullptr) << "nothing was sent";
}

TEST_F(AutomateFire, WithoutAProjectilePoolNothingFlashesAndTheRifleStaysReady) {
    EffectTemplate("Flash");
    ParticlePool({{"BulletExplosion", "Flash", 1}});
    game::Automate& rifle = Rifle();
    EXPECT_THROW(rifle.Fire({0, 0, 5}), engine::InvalidOperationError);
    EXPECT_TRUE(rifle.CanFire());
    for (engine::SceneObject* flash : Copies("Particles", "BulletExplosion"))
        EXPECT_FALSE(flash->ActiveSelf()) << "no flash for a shot that was never fired";
}

} // namespace
