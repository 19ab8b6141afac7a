// The weapon cycle every gun shares, on a real weapon (the rifle, built from its template and
// fired through the real pools): ready, a shot clears the flag and starts the cooldown on the
// weapon's frame clock, the cooldown's end sets it again, a disabled weapon stays cooling down;
// refused values.
#include "PoolFixture.h"
#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "game/units/Automate.h"

namespace {

class WeaponCycle : public combat_test::PoolFixture {
protected:
    WeaponCycle() {
        content.Template("Rifle",
                         R"({"name": "Rifle", "components": [{"type": "Automate", "_bulletSpeed": 40}]})");
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 4}});
        ParticlePool({{"BulletExplosion", "Flash", 4}});
        weapon = content.Spawn("Rifle").GetComponent<game::Automate>();
    }
    // Fires whenever it can, every frame, for `seconds`; returns the shots.
    int FireAtWill(double seconds) {
        int shots = 0;
        for (int i = 0; i < int(seconds / engine::Time::FixedDeltaTime() + 0.5); ++i) {
            if (weapon->CanFire()) {
                weapon->Fire({0, 0, 50});
                ++shots;
            }
            Frames(1);
        }
        return shots;
    }
    game::Automate* weapon = nullptr;
};

TEST_F(WeaponCycle, DefaultsAndTags) {
    EXPECT_EQ(weapon->DamageValue, 15);
    EXPECT_FLOAT_EQ(weapon->Cooldown, 1);
    EXPECT_EQ(weapon->SelftTag(), "Default");
    EXPECT_EQ(weapon->EnemyTag(), "");
    EXPECT_TRUE(weapon->CanFire());
}

TEST_F(WeaponCycle, FiresOncePerCooldown) {
    EXPECT_EQ(FireAtWill(3.1), 4) << "at 0 and after each second of cooldown";
}

TEST_F(WeaponCycle, ANewCooldownAppliesFromTheNextShot) {
    weapon->Fire({0, 0, 50});
    weapon->ChangeCooldown(0.5f);
    Seconds(0.6);
    EXPECT_FALSE(weapon->CanFire()) << "the running cooldown keeps its length";
    Seconds(0.42);
    EXPECT_TRUE(weapon->CanFire());
    EXPECT_EQ(FireAtWill(1.1), 3);
}

TEST_F(WeaponCycle, ADisabledWeaponStaysCoolingDown) {
    weapon->Fire({0, 0, 50});
    weapon->SetEnabled(false);
    Seconds(2);
    EXPECT_FALSE(weapon->CanFire());
    weapon->SetEnabled(true);
    Seconds(1.02);
    EXPECT_TRUE(weapon->CanFire());
}

TEST_F(WeaponCycle, NegativeDamageAndCooldownAreRefused) {
    EXPECT_THROW(weapon->ChangeDamage(-1), engine::ArgumentError);
    EXPECT_THROW(weapon->ChangeCooldown(-0.1f), engine::ArgumentError);
    EXPECT_EQ(weapon->CurrentDamageValue(), 15);
    EXPECT_FLOAT_EQ(weapon->Cooldown, 1);
    weapon->ChangeDamage(0);
    EXPECT_EQ(weapon->CurrentDamageValue(), 0);
}

} // namespace
