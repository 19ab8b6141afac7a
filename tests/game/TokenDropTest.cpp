// Tokens entering the world, on a real scene built from content: a holder throws its tokens out of
// the pool, spinning and jumping onto their landing points; one taken in mid-air snaps to its
// landing point; a kind without a pool entry is an error that drops nothing and does not stop
// the death. A dispenser raises its column and hands it out on the first stay report, one token
// every 0.2 s, to its end, once in its life, and stands still at time scale 0.
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "TokenFixture.h"
#include "ZoneFixture.h"
#include "engine/loop/Time.h"
#include "game/economy/TokensDispencer.h"
#include "game/economy/TokensStack.h"
#include "game/units/AISoldier.h"
#include "game/world/TokensDispencerTrigger.h"

using combat_test::TestCommander;
using engine::Vector3;
using game::Token;

namespace {

// Checks where tokens go after leaving a unit or a dispenser, by running small scenes and reading
// positions and times after measured spans. Drops supplies the pool and the tween clock; Holder
// makes something that drops, and Lying finds what it threw. Dispenser adds a crate built from
// DispenserJson, a commander to receive its column, and the time of the first stay report, from
// which the hand-out is measured. Its tests call Init, which sets the count, before Enable, which
// raises the column.
class Drops : public combat_test::CombatFixture {
protected:
    // A unit standing at `at` with a holder of `tokens` as content configures it.
    game::TokensHolder& Holder(int tokens, Vector3 at = {10, 2, -4}) {
        return combat_test::TokensHolderOn(Object("Unit", at), tokens);
    }
    std::vector<Token*> Lying() const { return combat_test::LyingTokens(scene); }

    // Declared before the pool, so tweens left by an earlier test are killed before this scene's
    // tokens exist. It is destroyed before the base fixture, so no tween outlives the test's
    // scene.
    combat_test::TweenClock tweens{loop};
    game::TokensObjectPool& pool = combat_test::TokenPool();
};

// The configured count and the number that really falls. They differ for 0, which still drops one
// token.
struct CountCase {
    int Count;
    size_t Dropped;
};

class DropCounts : public Drops, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DropCounts, OneOnTheSpotOrEachWithinFiveOnXAndZAtTheUnitsHeight) {
    const Vector3 unit{10, 2, -4};
    game::TokensHolder& holder = Holder(GetParam().Count, unit);
    EXPECT_EQ(holder.DroppedTokens(), int(GetParam().Dropped));
    holder.Drop();
    // Collected straight after the drop, while the tokens are still in the air: they can be taken
    // from the start, so Lying already finds them.
    std::vector<Token*> lying = Lying();
    ASSERT_EQ(lying.size(), GetParam().Dropped);
    // The flight lasts 3 s; the extra 0.05 s makes sure the landing has been reached.
    Seconds(3.05);
    for (Token* token : lying) {
        const Vector3 at = token->GetTransform().Position();
        if (GetParam().Dropped == 1) {
            EXPECT_NEAR(glm::distance(at, unit), 0, 1e-3f) << "on the spot";
        } else {
            // Each axis is checked on its own, so the landing area is a square: an offset of 4.9
            // on both X and Z passes, although it is about 6.9 away.
            EXPECT_LE(std::abs(at.x - unit.x), 5.0f);
            EXPECT_LE(std::abs(at.z - unit.z), 5.0f);
        }
        EXPECT_FLOAT_EQ(at.y, unit.y) << "at the unit's height";
        EXPECT_TRUE(token->CanTake()) << "lying free";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DropCounts,
                         ::testing::Values(CountCase{0, 1}, CountCase{1, 1}, CountCase{5, 5}),
                         [](const auto& info) { return "count_" + std::to_string(info.param.Count); });

TEST_F(Drops, ATokenStartsUpsideDownAndSpinsAndJumpsOntoTheGroundOverThreeSeconds) {
    const Vector3 unit{0, 0, 0};
    // With the unit at the origin, a token's Y is its height above its landing point.
    Holder(1, unit).Drop();
    Token& token = *Lying().front();
    engine::Transform& t = token.GetTransform();
    // Read before a frame has run, so this is the pose the drop itself sets: half a turn about X.
    EXPECT_NEAR(engine::math::Angle(t.Rotation(), engine::math::Euler({180, 0, 0})), 0, 0.5f);
    EXPECT_TRUE(token.CanTake()) << "takeable from its first frame";
    // Half of the 3 s flight. The turn left must lie well between the 180 degrees at the start and
    // 0 at the end.
    Seconds(1.5);
    EXPECT_GT(t.Position().y, 5.0f) << "high in its jump (power 8)";
    const float left = engine::math::Angle(t.Rotation(), engine::math::Identity());
    EXPECT_GT(left, 10.0f) << "still turning";
    EXPECT_LT(left, 170.0f) << "on its way round";
    // 1.5 + 1.4 = 2.9 s, just short of landing; the 0.15 s that follows brings it to 3.05 s, just
    // past it.
    Seconds(1.4);
    EXPECT_GT(t.Position().y, 0.01f) << "still in the air at 2.9 s";
    Seconds(0.15);
    EXPECT_NEAR(glm::distance(t.Position(), unit), 0, 1e-3f);
    EXPECT_NEAR(engine::math::Angle(t.Rotation(), engine::math::Identity()), 0, 0.1f) << "upright";
}

TEST_F(Drops, ATokenTakenInMidAirSnapsToItsLandingPointBeforeItFlies) {
    engine::SceneObject& carrier = testing_support::TestContent::Shared().InstantiateJson(R"({
     "name": "Carrier",
     "components": [{"type": "TokensStack", "_stackContainer": {"ref": "Back"},
                     "_spendVFX": {"ref": "Back", "component": "ParticleSystem"}}],
     "children": [{"name": "Back", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]}]
    })");
    game::TokensStack& stack = *carrier.GetComponent<game::TokensStack>();
    // Three units from the landing point, so the snap (at the origin) and the end of the fly-in
    // (at Z = 3) cannot be mistaken for each other.
    carrier.GetTransform().SetPosition({0, 0, 3});
    const Vector3 unit{0, 0, 0};
    Holder(1, unit).Drop();
    Token& token = *Lying().front();
    Seconds(1.5);
    token.Take();
    // No frame runs between this call and the checks, so the snap has to happen within Take and
    // Add, not in a later tween step.
    stack.Add(&token, true);
    EXPECT_NEAR(glm::distance(token.GetTransform().Position(), unit), 0, 1e-3f)
        << "snapped to its landing point";
    EXPECT_NEAR(engine::math::Angle(token.GetTransform().Rotation(), engine::math::Identity()), 0, 0.1f);
    // The JSON sets no fly-in time, so this wait has to cover the stack's default. Back has no
    // offset and the column is empty, so the token ends at the carrier's own position.
    Seconds(0.35);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_NEAR(glm::distance(token.GetTransform().Position(), Vector3(0, 0, 3)), 0, 1e-3f)
        << "on the column";
}

TEST_F(Drops, AKindWithoutAPoolEntryIsAnErrorNamingTheHolderAndTheDeathGoesOn) {
    // Created before the death, so that it is listening when the error is logged.
    combat_test::ErrorLines errors;
    engine::SceneObject& soldier = testing_support::TestContent::Shared().InstantiateJson(R"({
     "template": "units/RedSoldier", "name": "GoldCarrier",
     "overrides": {".": {"fields": {"TokensHolder": {"_tokenType": "Gold"}}}}
    })");
    int dead = 0;
    game::AISoldier& unit = *soldier.GetComponent<game::AISoldier>();
    unit.Dead.Subscribe([&] { ++dead; });
    // One point more than the health left, so a single blow kills.
    unit.Damage(unit.Health().CurrentHealthPoints() + 1);
    EXPECT_EQ(dead, 1);
    EXPECT_FALSE(soldier.ActiveSelf()) << "the death went on";
    EXPECT_TRUE(Lying().empty());
    // One line for the whole failed drop, not one for each token.
    ASSERT_EQ(errors.Lines.size(), 1u);
    EXPECT_NE(errors.Lines[0].find("GoldCarrier"), std::string::npos) << errors.Lines[0];
    EXPECT_NE(errors.Lines[0].find("Gold tokens"), std::string::npos) << errors.Lines[0];
}

// --- Dispensers -----------------------------------------------------------------------------------

constexpr const char* DispenserJson = R"({
 "name": "Crate",
 "components": [{"type": "TokensDispencer", "_trigger": {"ref": "Zone", "component": "TokensDispencerTrigger"},
                 "_tokensContainer": {"ref": "Column"}}],
 "children": [
  {"name": "Zone", "components": [
   {"type": "SphereCollider", "IsTrigger": true, "Radius": 3},
   {"type": "TokensDispencerTrigger", "_collider": {"ref": "Zone", "component": "SphereCollider"}}]},
  {"name": "Column", "transform": {"position": [0, 0.5, 0]}}
 ]
})";

class Dispenser : public Drops {
protected:
    // Members are initialised before this body runs, so the crate exists by now. Subscribing here,
    // before a test enables the dispenser, means no report is missed.
    Dispenser() {
        dispenser.Completed.Subscribe([this] { completedAt.push_back(engine::Time::GameTime()); });
        zone().Stay().Subscribe([this](game::ICommander*) {
            // Keeps only the first report; the later ones, sent while the commander stands in the
            // zone, must not move the start of the measurement.
            if (firstStay < 0) firstStay = engine::Time::GameTime();
        });
    }
    game::TokensDispencerTrigger& zone() {
        // Find looks the child up by name and the result is used unchecked, so the name must match
        // the one in DispenserJson.
        return *dispenser.GetSceneObject()
                    .GetTransform()
                    .Find("Zone")
                    ->GetSceneObject()
                    .GetComponent<game::TokensDispencerTrigger>();
    }
    // The commander walks in (or stands far away).
    TestCommander& Commander(Vector3 at = {0, 0, 1}) {
        // The crate stands at the origin with a trigger of radius 3, so the default place, 1 away,
        // is inside it.
        engine::SceneObject& o = Object("Commander");
        combat_test::Walker(o, at);
        return o.AddComponent<TestCommander>();
    }
    double SinceFirstStay(double at) const { return at - firstStay; }

    game::TokensDispencer& dispenser = *testing_support::TestContent::Shared()
                                            .InstantiateJson(DispenserJson)
                                            .GetComponent<game::TokensDispencer>();
    std::vector<double> completedAt;
    // Negative until the first stay report; game time does not go below 0, so the sign tells
    // whether a report came.
    double firstStay = -1;
};

TEST_F(Dispenser, TwelveTokensComeEveryFifthOfASecondFromTheTopAndCompletedOnce) {
    dispenser.Init(12);
    dispenser.Enable();
    // Copied now, because the dispenser's own list shrinks as tokens are handed out.
    std::vector<engine::Ref<Token>> column = dispenser.Tokens();
    ASSERT_EQ(column.size(), 12u);
    TestCommander& commander = Commander();
    Seconds(3.5);
    ASSERT_GE(firstStay, 0);
    ASSERT_EQ(commander.Tokens.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        // Token 0 comes 0.2 s after the first stay report and token 11 after 2.4 s. Completed
        // follows one interval later, at 2.6 s. The tolerance absorbs the rounding of times to
        // whole frames.
        EXPECT_NEAR(SinceFirstStay(commander.Tokens[i].At), 0.2 * double(i + 1), 0.021) << "token " << i;
        // The column is listed from the bottom up, so the first token given is column[11] and the
        // last is column[0].
        EXPECT_EQ(commander.Tokens[i].Token, column[11 - i].Get()) << "the top first";
    }
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(SinceFirstStay(completedAt[0]), 2.6, 0.021);
    EXPECT_TRUE(dispenser.Tokens().empty());
}

TEST_F(Dispenser, TheCommanderLeavingAfterTheFirstTokenStillGetsTheWholeColumn) {
    dispenser.Init(12);
    dispenser.Enable();
    TestCommander& commander = Commander();
    // Waits for the first token for at most 100 frames, so a hand-out that never starts fails the
    // test instead of hanging it.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 100 && commander.Tokens.empty(); ++i)
            Frames(1);
        return !commander.Tokens.empty();
    }());
    commander.GetTransform().SetPosition({50, 0, 50});
    Seconds(3);
    EXPECT_TRUE(zone().EnteredObjects().empty()) << "he left";
    EXPECT_EQ(commander.Tokens.size(), 12u);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(Dispenser, LaterStayReportsStartNothingForTheDispensersWholeLife) {
    dispenser.Init(3);
    dispenser.Enable();
    TestCommander& commander = Commander();
    Seconds(1.5);
    ASSERT_EQ(completedAt.size(), 1u);
    dispenser.Enable(); // a new column, the zone on again, the commander still standing in it
    // Three more tokens would need about 0.8 s, so a second hand-out would have shown by now.
    Seconds(2);
    EXPECT_EQ(commander.Tokens.size(), 3u);
    EXPECT_EQ(completedAt.size(), 1u) << "Completed comes at most once";
    EXPECT_EQ(dispenser.Tokens().size(), 3u) << "the second column stays where it stands";
}

TEST_F(Dispenser, AnEmptyColumnCompletesAfterTheStartDelay) {
    dispenser.Init(0);
    dispenser.Enable();
    TestCommander& commander = Commander();
    Seconds(1);
    ASSERT_EQ(completedAt.size(), 1u);
    // The same rule as for a full column: n tokens complete after 0.2 * (n + 1) seconds, which is
    // 0.2 for none and 2.6 for twelve.
    EXPECT_NEAR(SinceFirstStay(completedAt[0]), 0.2, 0.021);
    EXPECT_TRUE(commander.Tokens.empty());
}

TEST_F(Dispenser, ASilentDispenserGivesNothingAndNothingMovesAtTimeScaleZero) {
    dispenser.Init(12);
    dispenser.Enable();
    dispenser.Disable();
    TestCommander& commander = Commander();
    Seconds(1);
    EXPECT_LT(firstStay, 0) << "its zone is off";
    // The commander has been standing inside all along; switching the zone on must report him
    // without his walking in again.
    dispenser.Enable();
    Seconds(0.5);
    const size_t given = commander.Tokens.size();
    // Shows that the hand-out is under way, so the pause below stops a running one and not one
    // that never began.
    ASSERT_GT(given, 0u);
    engine::Time::SetTimeScale(0);
    const Vector3 top = dispenser.Tokens().back()->GetTransform().Position();
    // Frames go on while game time stands still, so a wait counted in frames or real time would
    // give itself away here.
    Frames(120);
    EXPECT_EQ(commander.Tokens.size(), given) << "the hand-out waits on game time";
    EXPECT_EQ(dispenser.Tokens().back()->GetTransform().Position(), top);
    // The scale is static, so it is set back for the tests that follow as well as for the rest of
    // this hand-out.
    engine::Time::SetTimeScale(1);
    Seconds(3);
    EXPECT_EQ(commander.Tokens.size(), 12u);
}

} // namespace
