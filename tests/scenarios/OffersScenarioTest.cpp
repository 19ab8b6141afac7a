// The offers of the shared reward pop-up on the real scene headless, played like a player: a
// commander killed in play is revived where he fell, free the first time and for an ad the next;
// with no ad to show, the watch button only says so and the decline revives him at the tank's
// revive point; the tokens gift and the supply drop of the first segment are reached on foot and
// hand their tokens to his stack, and the pop-up's answers are given by pressing its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/loop/Input.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/Token.h"
#include "game/economy/TokensStack.h"
#include "game/ui/offers/AirDrop.h"
#include "game/ui/offers/AirDropSpawner.h"
#include "game/units/Commander.h"
#include "game/units/CommanderHealth.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogLines.h"
#include "tests/support/LevelSteps.h"
#include <nlohmann/json.hpp>

using engine::Vector3;
using testing_support::GameHarness;

namespace {

struct OffersScene : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // A game in play on a fresh data dir, whose store holds `key` = `value` when a key is given.
    void Boot(const std::string& name, engine::AppOptions options = {}, const std::string& key = "",
              int value = 0) {
        engine::Input::Reset();
        const std::string dir = testing_support::FreshDataDir(name);
        if (!key.empty()) {
            engine::Prefs::Open(dir);
            engine::Prefs::SetInt(key, value);
            engine::Prefs::Close();
        }
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    void TearDown() override { engine::Input::Reset(); }

    game::Commander& Commander() { return static_cast<game::Commander&>(game->Resolve<game::ICommander>()); }
    Vector3 Position() { return Commander().GetTransform().Position(); }
    int Carried() { return Commander().Stack().Count(); }
    game::GameEnvironment& Segment() { return testing_support::CurrentSegment(*game); }
    int Stored(const std::string& key) {
        return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, 0) : -1;
    }
    // The log's lines that are exactly `line`.
    int Logged(const std::string& line) { return testing_support::LogLinesEndingWith(game->DataDir(), line); }
    int RewardedShows(const std::string& placement) {
        return int(
            testing_support::AnalyticsLines(
                game->DataDir(), "video_ads_started ad_type=rewarded.revive.player placement=" + placement)
                .size());
    }
    // Kills the commander where he stands and runs until the revive pop-up can be answered.
    void KillAndAwaitThePopUp() {
        Commander().Health().Damage(Commander().Health().CurrentHealthPoints() * 10 + 1000);
        ASSERT_TRUE(Commander().IsDead());
        game->RunSeconds(2.5);
        ASSERT_NE(game->CanPress("RewardDeclineButton"), "") << "no pop-up before Killed";
        ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("RewardDeclineButton").empty(); }, 5))
            << "the pop-up comes 3 s after the death";
    }
    // Walks him by joystick toward the object at `path` until the reward pop-up can be answered
    // (it takes the input as it opens); whether it came.
    bool WalkUntilOffered(const std::string& path, double seconds) {
        const Vector3 target = game->Scene().Find(path)->GetTransform().Position();
        const bool offered = game->RunUntil(
            [&] {
                if (game->CanPress("RewardWatchButton").empty()) return true;
                const Vector3 to = target - Position();
                const Vector3 d = glm::normalize(Vector3(to.x, 0, to.z) + Vector3(1e-6f, 0, 0));
                engine::Input::SetGamepadStick({d.x, d.z});
                return false;
            },
            seconds);
        engine::Input::SetGamepadStick({0, 0});
        return offered;
    }
    int normalRevives = 0, betterRevives = 0;
    void CountRevives() {
        Commander().OnNormalRevive().Subscribe([this] { ++normalRevives; }, &Commander());
        Commander().OnBetterRevive().Subscribe([this] { ++betterRevives; }, &Commander());
    }
};

} // namespace

TEST_F(OffersScene, AKilledCommanderIsRevivedWhereHeFellFreeTheFirstTimeThenForAnAd) {
    Boot("offers-revive");
    CountRevives();
    engine::Input::SetGamepadStick({0, 1});
    game->RunSeconds(0.6);
    engine::Input::SetGamepadStick({0, 0});
    game->RunSeconds(0.2);
    const Vector3 fell = Position();
    ASSERT_GT(glm::distance(fell, Segment().TankRespawnPoint().Position()), 2.0f);

    KillAndAwaitThePopUp();
    EXPECT_TRUE(Commander().IsDead()) << "he lies until the pop-up is answered";
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    game->RunSeconds(0.1);
    EXPECT_FALSE(Commander().IsDead());
    EXPECT_EQ(betterRevives, 1);
    EXPECT_EQ(normalRevives, 0);
    EXPECT_LT(glm::distance(Position(), fell), 0.3f) << "revived where he fell";
    EXPECT_EQ(Stored("RevivePlayerFirst"), 1);
    EXPECT_EQ(RewardedShows("revive_player"), 0) << "the first revive is free";
    EXPECT_EQ(Logged("offer granted: Revive"), 1);

    // The next death needs an ad: the fill profile shows one, and its reward revives him in place.
    game->RunSeconds(6); // his health refills
    KillAndAwaitThePopUp();
    game->RunSeconds(2.5); // the readiness poll has marked the ad as ready
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return betterRevives == 2; }, 40)) << "the ad's reward";
    EXPECT_EQ(RewardedShows("revive_player"), 1);
    EXPECT_EQ(normalRevives, 0);
    EXPECT_EQ(Logged("offer granted: Revive"), 2);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

struct ReviveCase {
    const char* Name;
    int Stored; // RevivePlayerFirst before, -1: absent
    bool Free;
};
void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReviveFirstUse : public OffersScene, public ::testing::WithParamInterface<ReviveCase> {};

// With no ad to show, a free revive still revives him in place; a paid one cannot: its watch button
// only says so, the pop-up stays, and the decline revives him at the tank's revive point.
TEST_P(ReviveFirstUse, FreeExactlyWhenTheKeyIsAbsentOrZeroAndWithNoAdTheDeclineRevivesAtTheRevivePoint) {
    const ReviveCase& c = GetParam();
    engine::AppOptions options;
    options.AdsProfile = "nofill";
    Boot(std::string("offers-revive-") + c.Name, options, c.Stored >= 0 ? "RevivePlayerFirst" : "", c.Stored);
    CountRevives();
    KillAndAwaitThePopUp();
    game->RunSeconds(2.5);
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    game->RunSeconds(1.5);
    EXPECT_EQ(Commander().IsDead(), !c.Free);
    EXPECT_EQ(betterRevives, c.Free ? 1 : 0);
    EXPECT_EQ(Stored("RevivePlayerFirst"), c.Free ? 1 : c.Stored);
    EXPECT_EQ(Logged("offer granted: Revive"), c.Free ? 1 : 0);
    if (c.Free) return;
    EXPECT_EQ(game->CanPress("RewardDeclineButton"), "") << "a press with no ad ready answers nothing";
    ASSERT_EQ(game->Click("RewardDeclineButton"), "");
    game->RunSeconds(0.1);
    EXPECT_FALSE(Commander().IsDead());
    EXPECT_EQ(normalRevives, 1);
    EXPECT_EQ(betterRevives, 0);
    EXPECT_LT(glm::distance(Position(), Segment().TankRespawnPoint().Position()), 0.05f);
    EXPECT_EQ(Stored("RevivePlayerFirst"), 1) << "a decline writes nothing";
}
INSTANTIATE_TEST_SUITE_P(Keys, ReviveFirstUse,
                         ::testing::Values(ReviveCase{"Absent", -1, true}, ReviveCase{"Zero", 0, true},
                                           ReviveCase{"One", 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OffersScene, ASecondKilledWhileThePopUpWaitsRevivesHimOnce) {
    Boot("offers-revive-twice");
    CountRevives();
    KillAndAwaitThePopUp();
    Commander().Killed().Raise();
    game->RunFrames(2);
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    game->RunSeconds(0.5);
    EXPECT_EQ(betterRevives, 1);
    EXPECT_EQ(normalRevives, 0);
    EXPECT_EQ(Logged("offer granted: Revive"), 1);
}

TEST_F(OffersScene, WithTheOfferSwitchedOffEveryDeathRevivesHimAtTheRevivePointAtOnce) {
    testing_support::ContentCopy content("offers-no-revive-offer");
    content.Edit("scenes/Main.json", [](nlohmann::json& scene) {
        testing_support::ContentCopy::Component(testing_support::ContentCopy::Object(scene, "ReviveOffer"),
                                                "ReviveOffer")["_canShowOffer"] = false;
    });
    engine::AppOptions options;
    options.ContentDir = content.Dir();
    Boot("offers-no-revive-offer", options);
    CountRevives();
    Commander().Health().Damage(Commander().Health().CurrentHealthPoints() * 10 + 1000);
    ASSERT_TRUE(game->RunUntil([&] { return normalRevives == 1; }, 3.5)) << "at Killed, 3 s after the death";
    EXPECT_NE(game->CanPress("RewardDeclineButton"), "") << "no pop-up";
    EXPECT_LT(glm::distance(Position(), Segment().TankRespawnPoint().Position()), 0.05f);
    EXPECT_EQ(betterRevives, 0);
}

TEST_F(OffersScene, TheGiftAndTheCrateAreReachedOnFootAndHandTheirTokensToHisStack) {
    // No interstitial holds the clock: once a soldier has fallen, his squad counts every token
    // the stack takes, the gift's too, toward the ad at its last one.
    engine::AppOptions options;
    options.AdsProfile = "nofill";
    Boot("offers-on-foot", options);
    const int before = Carried();

    ASSERT_TRUE(WalkUntilOffered("EnvironmentSpawner/Segment0/TokensGift", 5));
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Carried() == before + 12; }, 5)) << "all 12 of the gift";
    game->RunSeconds(0.3);
    EXPECT_EQ(game->Scene().Find("EnvironmentSpawner/Segment0/TokensGift"), nullptr) << "the gift has gone";
    EXPECT_EQ(Stored("TokensGiftFirst"), 1);
    EXPECT_EQ(Logged("offer granted: TokensGift"), 1);

    auto* zone =
        game->Scene().Find("EnvironmentSpawner/Segment0/AirDropZone")->GetComponent<game::AirDropSpawner>();
    ASSERT_FALSE(zone->IsSpawned());
    ASSERT_TRUE(WalkUntilOffered("EnvironmentSpawner/Segment0/AirDropZone", 10))
        << "the crate comes down on him";
    EXPECT_TRUE(zone->IsSpawned()) << "walking into the zone dropped its crate";
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Carried() == before + 20; }, 5)) << "all 8 of the crate";
    ASSERT_TRUE(game->RunUntil([&] { return zone->SpawnedAirDrop() == nullptr; }, 2)) << "emptied, it goes";
    EXPECT_EQ(Stored("AirDropFirst"), 1);
    EXPECT_EQ(Logged("offer granted: SupplyDrop"), 1);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(OffersScene, ARestartWhileTheGiftHandsOutAndTheCrateFallsLeavesNothingOfThemInTheNewScene) {
    engine::AppOptions options;
    options.AdsProfile = "nofill";
    Boot("offers-restart", options);
    ASSERT_TRUE(WalkUntilOffered("EnvironmentSpawner/Segment0/TokensGift", 5));
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    game->RunSeconds(0.6); // the column is being handed out
    ASSERT_TRUE(game->RunUntil(
        [&] {
            engine::Input::SetGamepadStick({0, -1}); // back toward the drop zone's row
            return Position().z < 2.5f;
        },
        3));
    engine::Input::SetGamepadStick({0, 0});
    auto* zone =
        game->Scene().Find("EnvironmentSpawner/Segment0/AirDropZone")->GetComponent<game::AirDropSpawner>();
    ASSERT_TRUE(game->RunUntil(
        [&] {
            const Vector3 to = zone->GetTransform().Position() - Position();
            const Vector3 d = glm::normalize(Vector3(to.x, 0, to.z) + Vector3(1e-6f, 0, 0));
            engine::Input::SetGamepadStick({d.x, d.z});
            return zone->IsSpawned();
        },
        5));
    engine::Input::SetGamepadStick({0, 0});
    game->RunSeconds(1); // the crate falls
    ASSERT_NE(zone->SpawnedAirDrop(), nullptr);
    ASSERT_EQ(game->Click("SettingsButton"), "");
    game->RunSeconds(1.0);
    ASSERT_EQ(game->Click("RestartButton"), "");
    game->RunSeconds(5);
    EXPECT_TRUE(game->Scene().FindObjectsOfType<game::AirDrop>(true).empty());
    auto* fresh =
        game->Scene().Find("EnvironmentSpawner/Segment0/AirDropZone")->GetComponent<game::AirDropSpawner>();
    EXPECT_FALSE(fresh->IsSpawned());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(OffersScene, AReviveOfferSwitchedOffWhileItsPopUpWaitsHearsNoLateAnswer) {
    Boot("offers-revive-off-late");
    CountRevives();
    KillAndAwaitThePopUp();
    game->Scene().Find("ReviveOffer")->SetActive(false);
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    game->RunSeconds(0.5);
    EXPECT_EQ(betterRevives, 0);
    EXPECT_EQ(Logged("offer granted: Revive"), 0);
    EXPECT_EQ(Stored("RevivePlayerFirst"), -1) << "nobody took the answer";
    Commander().NormalRevive(); // the test's own revive, so the scene ends with him standing
}
