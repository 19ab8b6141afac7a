// Health and CommanderHealth: damage divided by the resistance, the single death per life,
// resets, refused values, the guards against immortal units, and the commander's refill and
// post-reset bonus through the real frame loop.
#include <cmath>
#include <limits>

#include "CombatFixture.h"
#include "engine/core/Errors.h"
#include "game/units/CommanderHealth.h"

using combat_test::CombatFixture;
using game::CommanderHealth;
using game::Health;

namespace {

// Records what a Health raises, in order.
struct HealthLog {
    std::vector<std::string> Events;
    // The handlers keep this log's address, so it must stay in place and outlive the last event
    // raised. Amounts are cut to whole numbers in the text.
    explicit HealthLog(Health& h) {
        h.Damaged.Subscribe([this](float v) { Events.push_back("Damaged:" + std::to_string(int(v))); });
        h.HealthPointsEnded.Subscribe([this] { Events.push_back("Ended"); });
        h.Resetted.Subscribe([this] { Events.push_back("Resetted"); });
    }
};

struct DamageCase {
    const char* Name;
    float Hp, Resistance;
    std::vector<float> Hits;
    float HpAfter;
    std::vector<std::string> Events;
};

class HealthDamage : public CombatFixture, public ::testing::WithParamInterface<DamageCase> {};

// The event carries the damage as dealt, while the hit points lose the divided amount: 30 at
// resistance 3 takes 10 from 100 and is logged as 30.
TEST_P(HealthDamage, DividesByTheResistanceAndDiesOnce) {
    const DamageCase& c = GetParam();
    Health& h = Object("Unit").AddComponent<Health>();
    h.ChangeHealth(c.Hp);
    if (c.Resistance >= 0) h.ChangeDamageResistance(int(c.Resistance));
    // Attached after the set-up calls, so the log holds nothing but what the hits raise.
    HealthLog log(h);
    for (float hit : c.Hits)
        h.Damage(hit);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), c.HpAfter);
    EXPECT_EQ(log.Events, c.Events);
}

// Ended follows the hit that brings the points to zero or below, and later hits are ignored
// without even a Damaged. A hit of 0 on a live unit still raises Damaged. At resistance 0 the hits
// 4, 0 and 6 take the full 10.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthDamage,
    ::testing::Values(DamageCase{"divided_by_resistance", 100, 3, {30}, 90, {"Damaged:30"}},
                      DamageCase{"exactly_to_zero_then_ignored", 20, 1, {20, 5}, 0, {"Damaged:20", "Ended"}},
                      DamageCase{"below_zero_is_not_clamped", 10, 1, {25}, -15, {"Damaged:25", "Ended"}},
                      DamageCase{"zero_damage_on_a_live_unit", 10, 1, {0}, 10, {"Damaged:0"}},
                      DamageCase{"resistance_zero_counts_as_one",
                                 10,
                                 0,
                                 {4, 0, 6},
                                 0,
                                 {"Damaged:4", "Damaged:0", "Damaged:6", "Ended"}},
                      DamageCase{"already_dead_takes_nothing", 0, 1, {5}, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Damaged is raised after the points are taken and before death is decided. Here 10 falls to -40,
// the handler puts it back to 10, and the death check sees the 10.
TEST_F(CombatFixture, ADamagedHandlerThatRefillsPreventsTheDeath) {
    Health& h = Object("Unit").AddComponent<Health>();
    h.ChangeHealth(10);
    h.Damaged.Subscribe([&](float) { h.ResetHealthPoints(); });
    int ended = 0;
    h.HealthPointsEnded.Subscribe([&] { ++ended; });
    h.Damage(50);
    EXPECT_EQ(ended, 0);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 10);
}

// A death is raised once per life, and the reset arms it again, so the second fatal hit raises
// Ended a second time.
TEST_F(CombatFixture, ResetGivesADeadUnitANewLife) {
    Health& h = Object("Unit").AddComponent<Health>();
    h.ChangeHealth(10);
    HealthLog log(h);
    h.Damage(10);
    h.ResetHealthPoints();
    h.Damage(10);
    EXPECT_EQ(log.Events,
              (std::vector<std::string>{"Damaged:10", "Ended", "Resetted", "Damaged:10", "Ended"}));
}

TEST_F(CombatFixture, TheTwoArgumentDamageRecordsTheSender) {
    Health& h = Object("Unit").AddComponent<Health>();
    h.ChangeHealth(10);
    EXPECT_EQ(h.LastDamageSenderName(), "");
    h.Damage(1, "BlueTeam");
    EXPECT_EQ(h.LastDamageSenderName(), "BlueTeam");
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 9);
}

TEST_F(CombatFixture, NegativeValuesAreRefusedWithTheirMessages) {
    Health& h = Object("Unit").AddComponent<Health>();
    h.ChangeHealth(10);
    h.ChangeDamageResistance(2);
    // Returns the text of the ArgumentError, or "no error" when the call goes through, so a
    // missing refusal shows up as a plain mismatch.
    auto message = [](auto&& call) {
        try {
            call();
        } catch (const engine::ArgumentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { h.Damage(-1); }), "Value can't be less zero");
    EXPECT_EQ(message([&] { h.ChangeDamageResistance(-1); }), "DamageResistance can't be less zero");
    EXPECT_EQ(message([&] { h.ChangeHealth(-1); }), "Value can't be less zero");
    // NaN compares false with every number, so a test for value < 0 alone would let it in.
    EXPECT_EQ(message([&] { h.Damage(std::numeric_limits<float>::quiet_NaN()); }),
              "Value can't be less zero");
    EXPECT_EQ(message([&] { h.ChangeHealth(std::numeric_limits<float>::quiet_NaN()); }),
              "Value can't be less zero")
        << "a unit of NaN hit points could never be hurt nor die";
    // A refused call changes nothing: the values set at the start are all still there.
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 10);
    EXPECT_FLOAT_EQ(h.MaxHealthPoints(), 10);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 2);
}

// Taking any finite damage from infinity leaves infinity, so such a unit could never reach zero.
// It counts as dead from the start and its hits raise nothing.
TEST_F(CombatFixture, InfiniteHitPointsCountAsDead) {
    Health& h = Object("Unit").AddComponent<Health>();
    h.ChangeHealth(std::numeric_limits<float>::infinity());
    HealthLog log(h);
    h.Damage(0);
    h.Damage(5);
    EXPECT_FALSE(h.IsAlive());
    EXPECT_TRUE(log.Events.empty()) << "nothing raised on a dead unit";
}

// --- CommanderHealth through the frame loop ---------------------------------------------------

class Commander : public CombatFixture {
protected:
    // Reaches hp through a real hit of max - hp, so the wait for the refill starts here too. With
    // hp equal to max the hit is 0, and with hp 0 it kills him.
    CommanderHealth& Make(float hp, float max) {
        CommanderHealth& h = Object("Commander").AddComponent<CommanderHealth>();
        h.ChangeHealth(max);
        h.Damage(max - hp);
        return h;
    }
};

// The hit at 0.02 makes the refill due at about 5.02, between the two checks at 4.92 and 5.12. The
// bonus of 100 raises the resistance from 1 to 101, so a hit of 101 costs 1 point. It ends three
// seconds after the refill, before the last check at about 8.22.
TEST_F(Commander, RefillsFiveSecondsAfterTheLastHitThenShrugsOffDamageForThreeSeconds) {
    Frames(1);
    CommanderHealth& h = Make(40, 100); // hit at t = 0.02
    Seconds(4.9);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 40);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 100);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 101);
    h.Damage(101);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 99) << "divided by 101";
    Seconds(3.1);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 1) << "the bonus is taken back";
}

TEST_F(Commander, AtFullHealthHeIsNeverRefilled) {
    CommanderHealth& h = Make(100, 100);
    int resets = 0;
    h.Resetted.Subscribe([&] { ++resets; });
    Seconds(6);
    EXPECT_EQ(resets, 0);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 1);
}

// The refill never revives: six seconds pass with the points at 0. An explicit reset does, and
// gives the same bonus as a refill.
TEST_F(Commander, ADeadCommanderWaitsForHisRevive) {
    CommanderHealth& h = Make(0, 100);
    Seconds(6);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 0) << "no refill while dead";
    EXPECT_FLOAT_EQ(h.DamageResistence(), 1);
    h.ResetHealthPoints(); // the revive
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 100);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 101);
}

// Resets at 0 and 1 s give 1 + 100 + 100 = 201. At 3.1 s the first bonus has gone and at 4.1 s the
// second. Restoring a remembered value instead of subtracting would get the overlap wrong.
TEST_F(Commander, OverlappingResetsEachTakeBackTheirOwnBonus) {
    CommanderHealth& h = Make(100, 100);
    h.ResetHealthPoints();
    Seconds(1);
    h.ResetHealthPoints();
    EXPECT_FLOAT_EQ(h.DamageResistence(), 201);
    Seconds(2.1);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 101);
    Seconds(1);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 1);
}

// Deactivation takes the bonus back at once. After he is active again, the end of the three
// seconds must not subtract it a second time.
TEST_F(Commander, DeactivatedDuringTheBonusHeKeepsNoneOfIt) {
    CommanderHealth& h = Make(100, 100);
    h.ResetHealthPoints();
    h.GetSceneObject().SetActive(false);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 1);
    h.GetSceneObject().SetActive(true);
    Seconds(4);
    EXPECT_FLOAT_EQ(h.DamageResistence(), 1);
}

// By 7.5 s the bonus from the reset at 4 s is over, so the hit of 50 counts in full. The refill is
// due five seconds after that last hit, at 12.5 s: still 50 at 12.3 and full at 12.7. A wait left
// from the hit at 4 s would have refilled him at 9.
TEST_F(Commander, AHitOnTheDeadCommanderRestartsTheWait) {
    CommanderHealth& h = Make(0, 100);
    Seconds(4);
    h.Damage(1);
    h.ResetHealthPoints();
    Seconds(3.5);
    h.Damage(50); // alive again: hit at t = 7.5
    Seconds(4.8);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 50);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(h.CurrentHealthPoints(), 100);
}

} // namespace
