// The weapon cycle every gun shares, through a small weapon of the test's own: ready, Fire clears
// the flag and starts the cooldown, the timer's end sets it again; refused values.
#include "game/units/Weapon.h"
#include "CombatFixture.h"
#include "engine/core/Errors.h"
#include "engine/loop/Time.h"
#include "game/core/Timer.h"

using combat_test::CombatFixture;

namespace {

// A gun that only keeps the cycle: a ready flag and a cooldown timer ticked each frame.
class CycleWeapon : public game::Weapon {
public:
    bool CanFire() const override { return _canFire; }
    void Fire(engine::Vector3 targetPosition) override {
        _canFire = false;
        LastTarget = targetPosition;
        ++Shots;
        _timer.Start(Cooldown);
    }
    int Shots = 0;
    engine::Vector3 LastTarget{};

protected:
    void OnEnable() override { _timer.Completed.Add(this, &CycleWeapon::OnCooldownEnded); }
    void OnDisable() override { _timer.Completed.Remove(this, &CycleWeapon::OnCooldownEnded); }
    void OnUpdate() override { _timer.Tick(engine::Time::DeltaTime()); }

private:
    void OnCooldownEnded() { _canFire = true; }
    bool _canFire = true;
    game::Timer _timer;
};

class WeaponCycle : public CombatFixture {
protected:
    CycleWeapon& weapon = Object("Gun").AddComponent<CycleWeapon>();
    // Fires whenever it can, every frame, for `seconds`; returns the shots.
    int FireAtWill(double seconds) {
        const int before = weapon.Shots;
        for (int i = 0; i < int(seconds / engine::Time::FixedDeltaTime() + 0.5); ++i) {
            if (weapon.CanFire()) weapon.Fire({1, 2, 3});
            Frames(1);
        }
        return weapon.Shots - before;
    }
};

TEST_F(WeaponCycle, DefaultsAndTags) {
    EXPECT_EQ(weapon.DamageValue, 15);
    EXPECT_FLOAT_EQ(weapon.Cooldown, 1);
    EXPECT_EQ(weapon.SelftTag(), "Default");
    EXPECT_EQ(weapon.EnemyTag(), "");
    EXPECT_TRUE(weapon.CanFire());
}

TEST_F(WeaponCycle, FiresOncePerCooldown) {
    EXPECT_EQ(FireAtWill(3.1), 4) << "at 0 and after each second of cooldown";
    EXPECT_EQ(weapon.LastTarget, engine::Vector3(1, 2, 3));
}

TEST_F(WeaponCycle, ANewCooldownAppliesFromTheNextShot) {
    weapon.Fire({});
    weapon.ChangeCooldown(0.5f);
    Seconds(0.6);
    EXPECT_FALSE(weapon.CanFire()) << "the running cooldown keeps its length";
    Seconds(0.42);
    EXPECT_TRUE(weapon.CanFire());
    EXPECT_EQ(FireAtWill(1.1), 3);
}

TEST_F(WeaponCycle, ADisabledWeaponStaysCoolingDown) {
    weapon.Fire({});
    weapon.SetEnabled(false);
    Seconds(2);
    EXPECT_FALSE(weapon.CanFire());
    weapon.SetEnabled(true);
    Seconds(1.02);
    EXPECT_TRUE(weapon.CanFire());
}

TEST_F(WeaponCycle, NegativeDamageAndCooldownAreRefused) {
    EXPECT_THROW(weapon.ChangeDamage(-1), engine::ArgumentError);
    EXPECT_THROW(weapon.ChangeCooldown(-0.1f), engine::ArgumentError);
    EXPECT_EQ(weapon.CurrentDamageValue(), 15);
    EXPECT_FLOAT_EQ(weapon.Cooldown, 1);
    weapon.ChangeDamage(0);
    EXPECT_EQ(weapon.CurrentDamageValue(), 0);
}

} // namespace
