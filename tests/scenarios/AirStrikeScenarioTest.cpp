// The air strike on the real scene, headless: when the offer comes up (the tank's health, the
// segment list, the start wait, the segment change and its barrier), the pop-up's price and ad
// paths through the real ad network, and the strike itself: one rocket, the units in its reach
// dead, the camera and input given back 3 s after the blast.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/IInputService.h"
#include "game/economy/ITokensStack.h"
#include "game/ui/RewardModel.h"
#include "game/ui/offers/AirStrikeOffer.h"
#include "game/ui/offers/AirStrikeOfferConfig.h"
#include "game/ui/offers/AirStrikePopUpView.h"
#include "game/ui/offers/NukeExplosion.h"
#include "game/ui/offers/NukeRocket.h"
#include "game/units/Health.h"
#include "game/units/ITarget.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"
#include "game/units/Soldier.h"
#include "game/world/ICamera.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogLines.h"
#include "tests/support/LevelSteps.h"

using namespace testing_support;

namespace {

class AirStrikeScenario : public ::testing::Test {
protected:
    // A fresh game in play, carrying `tokens`, its ads from `profile`.
    void Start(int tokens = 0, const std::string& profile = "fill") {
        engine::AppOptions options;
        const std::string dir =
            tokens ? FreshDataDirWith(
                         "airstrike", "Commander",
                         R"({"TokensInStorage": )" + std::to_string(tokens) +
                             R"(, "Upgrades": {"ArmorLevel": 0, "AttackLevel": 0, "SpeedLevel": 0}})")
                   : FreshDataDir("airstrike");
        options.AdsProfile = profile;
        if (profile.front() == '{') { // a profile of its own, as a file
            options.AdsProfile = dir + "/profile.json";
            std::ofstream(options.AdsProfile) << profile;
        }
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(ReachStartScreen(*game), "");
        ASSERT_EQ(StartPlaying(*game), "");
    }

    engine::SceneObject* Find(const std::string& name) {
        engine::SceneObject* o = game->Scene().Find(name);
        return o ? o : game->Scene().FindByName(name);
    }
    game::AirStrikeOfferConfig& Config() {
        return game->Content().LoadAsset<game::AirStrikeOfferConfig>("config/AirStrikeOfferConfig");
    }
    game::Health& TankHealth() { return *Find("BlueArmyTank")->GetComponent<game::Health>(); }
    // Brings the tank's hit points down to `hp` through its own damage rule.
    void SetTankHealth(float hp) {
        game::Health& health = TankHealth();
        health.Damage((health.CurrentHealthPoints() - hp) * health.DamageResistence());
    }
    bool OfferShown() { return game->Scene().FindByName("AirStrikeOfferButton") != nullptr; }
    bool PopUpOpen() { return Find("Canvas/AirStrikePopUp")->GetComponent<engine::CanvasGroup>()->Alpha > 0; }
    game::IInputService& Input() { return game->Resolve<game::IInputService>(); }
    size_t Rockets() { return game->Scene().FindObjectsOfType<game::NukeRocket>().size(); }
    size_t Granted() { return LogLines("offer granted: AirStrike"); }
    // Opens the pop-up from the offer button of a tank brought down to 300 hit points, and runs
    // until its body has scaled in.
    void OpenPopUp() {
        SetTankHealth(300);
        ASSERT_TRUE(game->RunUntil([&] { return OfferShown(); }, 8)) << "no offer";
        ASSERT_EQ(game->PressWhenUncovered("AirStrikeOfferButton"), "");
        ASSERT_TRUE(game->RunUntil([&] { return PopUpOpen(); }, 1));
        game->RunSeconds(0.4);
    }
    // The offer comes up at any health (the tank's full 1000 included), so a fight can go on.
    void AnyHealth() { Config().MinHealthToShow = 1000; }
    game::NukeExplosion* Blast() { return game->Scene().FindObjectOfType<game::NukeExplosion>(); }
    // Every red unit of the segment falls at once: soldiers, vehicles and towers.
    void DefeatTheWholeArmy() {
        engine::SceneObject& segment = CurrentSegment(*game).GetSceneObject();
        for (game::Soldier* soldier : segment.GetComponentsInChildren<game::Soldier>())
            if (soldier->IsAlive()) soldier->Damage(1e6f);
        for (game::Health* health : segment.GetComponentsInChildren<game::Health>())
            if (health->CurrentHealthPoints() > 0) health->Damage(1e6f);
        ASSERT_FALSE(CurrentSegment(*game).RedArmy().HasAliveSquad());
    }
    size_t LogLines(const std::string& text) {
        return size_t(testing_support::LogLinesContaining(game->DataDir(), text));
    }

    std::unique_ptr<GameHarness> game;
};

// --- When the offer comes up --------------------------------------------------------------------

TEST_F(AirStrikeScenario,
       TheOfferComesUpAtOrBelowItsThresholdOnlyInListedSegmentsAndNotInTheFirstSixSeconds) {
    struct Case {
        const char* Name;
        float Hp;
        std::vector<int> Segments;
        bool Shown;
    };
    for (const Case& c :
         {Case{"at the threshold", 50, {0, 1, 2}, true}, Case{"a tenth above it", 50.1f, {0, 1, 2}, false},
          Case{"a segment not in the list", 10, {1, 2}, false}, Case{"an empty list", 10, {}, false}}) {
        SCOPED_TRACE(c.Name);
        game.reset();
        engine::AppOptions options;
        game = std::make_unique<GameHarness>(FreshDataDir("airstrike"), options);
        game->Load(); // the segment is built while the consent pop-up waits; the offer's wait runs
        Config().MinHealthToShow = 50;
        Config().EnvironmentsIdsWhereCanUse = c.Segments;
        SetTankHealth(c.Hp);
        game->RunSeconds(5.5);
        EXPECT_FALSE(OfferShown()) << "nothing in the first 6 s";
        game->RunSeconds(2);
        EXPECT_EQ(OfferShown(), c.Shown);
    }
}

TEST_F(AirStrikeScenario, TheLastSquadsDeathWithdrawsTheButtonAndUsesTheOfferUp) {
    Start();
    AnyHealth();
    ASSERT_TRUE(game->RunUntil([&] { return OfferShown(); }, 8));
    ASSERT_EQ(DefeatArmy(*game), "");
    game->RunSeconds(1.1);
    EXPECT_FALSE(OfferShown());
}

// Both with no interstitial holding the clock at the checkpoint exit.
TEST_F(AirStrikeScenario, AfterASegmentChangeTheOfferWaitsForTheBarrierPlusItsDelay) {
    Start(0, "nofill");
    game::GameEnvironment* won = WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    game->RunSeconds(6.5); // the change's own wait, ended before the barrier opens
    AnyHealth();
    game->RunSeconds(1.5);
    EXPECT_FALSE(OfferShown()) << "unarmed until the barrier opens";
    ASSERT_EQ(OpenCheckpoint(*game, *won), "");
    ASSERT_EQ(DeclineRateUs(*game), "");
    game->RunSeconds(Config().DelayBeforeShowAfterBarrierOpen - 2);
    EXPECT_FALSE(OfferShown()) << "within the delay after the barrier";
    EXPECT_TRUE(game->RunUntil([&] { return OfferShown(); }, 4));
}

TEST_F(AirStrikeScenario, ABarrierOpenedDuringTheChangesWaitLeavesTheSegmentWithoutAnOffer) {
    Start(0, "nofill");
    game::GameEnvironment* won = WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    game->RunSeconds(6.5);
    // The change as the spawner reports it, this time with the barrier opened within its 6 s.
    game->Resolve<game::IEnvironmentSpawner>().Changed().Raise();
    const double changedAt = engine::Time::GameTime();
    ASSERT_EQ(OpenCheckpoint(*game, *won), "");
    ASSERT_LT(engine::Time::GameTime() - changedAt, game::AirStrikeOffer::StartDelaySeconds);
    ASSERT_EQ(DeclineRateUs(*game), "");
    AnyHealth();
    game->RunSeconds(Config().DelayBeforeShowAfterBarrierOpen + 8);
    EXPECT_FALSE(OfferShown());
}

// --- The pop-up's price and ad paths ------------------------------------------------------------

TEST_F(AirStrikeScenario, NineteenTokensCannotBuyTwentyCanAndTheStrikeSpendsThemWithoutAReport) {
    Start(19);
    OpenPopUp();
    EXPECT_NE(game->CanPress("AirStrikeBuyButton"), "") << "19 tokens";
    game.reset();
    Start(20);
    OpenPopUp();
    ASSERT_EQ(game->CanPress("AirStrikeBuyButton"), "") << "20 tokens";
    const size_t linesBefore = AnalyticsLines(game->DataDir()).size();
    ASSERT_EQ(game->Click("AirStrikeBuyButton"), "");
    game->RunSeconds(0.1);
    EXPECT_EQ(game->Resolve<game::ITokensStack>().Count(), 0);
    EXPECT_EQ(Rockets(), 1u);
    EXPECT_EQ(Granted(), 1u);
    for (size_t i = linesBefore; i < AnalyticsLines(game->DataDir()).size(); ++i)
        EXPECT_EQ(AnalyticsLines(game->DataDir())[i].find("soft_spend"), std::string::npos);
}

TEST_F(AirStrikeScenario, TheCloseButtonComesOnlyAfterItsDelayGrowingFromNothing) {
    Start();
    OpenPopUp();
    engine::SceneObject& close = *Find("AirStrikeCloseButton");
    EXPECT_FALSE(close.ActiveInHierarchy());
    game->RunSeconds(1.0); // 1.4 s after the pop-up opened
    EXPECT_FALSE(close.ActiveInHierarchy());
    game->RunSeconds(0.2);
    EXPECT_TRUE(close.ActiveInHierarchy());
    EXPECT_LT(close.GetTransform().LocalScale().x, 0.9f);
    game->RunSeconds(0.5);
    EXPECT_NEAR(close.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    ASSERT_EQ(game->Click("AirStrikeCloseButton"), "");
    EXPECT_TRUE(game->RunUntil([&] { return !PopUpOpen(); }, 10)) << "after the closing interstitial, if any";
    EXPECT_EQ(Rockets(), 0u);
    EXPECT_TRUE(Input().IsEnable());
}

TEST_F(AirStrikeScenario, WithNoAdReadyAWatchPressDeclinesAndClosesWithoutAnInterstitial) {
    Start(0, "nofill");
    OpenPopUp();
    // The button as a poll that last saw an ad would leave it.
    Find("Canvas/AirStrikePopUp")->GetComponent<game::AirStrikePopUpView>()->UpdateRewardButtonStatus(true);
    ASSERT_EQ(game->Click("AirStrikeWatchButton"), "");
    game->RunSeconds(1);
    EXPECT_FALSE(PopUpOpen());
    EXPECT_EQ(Rockets(), 0u);
    EXPECT_TRUE(AnalyticsLines(game->DataDir(), "video_ads_started ad_type=interstitial").empty());
}

TEST_F(AirStrikeScenario, AnAdClosedBeforeItsRewardLeavesThePopUpOpenForAnotherTry) {
    Start(0, R"({"fillRate": 1, "earlyCloseRate": 1, "adLength": 2})");
    OpenPopUp();
    ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("AirStrikeWatchButton").empty(); }, 3));
    ASSERT_EQ(game->Click("AirStrikeWatchButton"), "");
    game->RunSeconds(4);
    EXPECT_TRUE(PopUpOpen());
    EXPECT_EQ(Rockets(), 0u);
    ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("AirStrikeCloseButton").empty(); }, 3));
    ASSERT_EQ(game->Click("AirStrikeCloseButton"), "");
    EXPECT_TRUE(game->RunUntil([&] { return !PopUpOpen(); }, 10));
    EXPECT_EQ(Rockets(), 0u);
    for (const std::string& line : AnalyticsLines(game->DataDir(), "video_ads_started ad_type=interstitial"))
        EXPECT_EQ(line.find("ad_type=interstitial.rewarded.popup.close placement=get_airstrike_offer"), 18u)
            << line;
}

// Closing the pop-up shows the closing interstitial when the interstitial unit has one to show,
// and none when it has not.
TEST_F(AirStrikeScenario, ClosingThePopUpShowsAnInterstitialOnlyWhenItsUnitHasOne) {
    for (const char* profile : {"fill", "nofill"}) {
        SCOPED_TRACE(profile);
        game.reset();
        Start(0, profile);
        OpenPopUp();
        ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("AirStrikeCloseButton").empty(); }, 3));
        ASSERT_EQ(game->Click("AirStrikeCloseButton"), "");
        EXPECT_TRUE(game->RunUntil([&] { return !PopUpOpen(); }, 10));
        game->RunSeconds(8);
        const auto shown = AnalyticsLines(
            game->DataDir(),
            "video_ads_started ad_type=interstitial.rewarded.popup.close placement=get_airstrike_offer");
        EXPECT_EQ(shown.size(), std::string(profile) == "fill" ? 1u : 0u);
        EXPECT_EQ(Rockets(), 0u);
    }
}

// The shared reward pop-up's ad may run while the air-strike pop-up is open: its reward buys no
// strike.
TEST_F(AirStrikeScenario, ARewardPopUpAdWatchedWhileThePopUpIsOpenLaunchesNothing) {
    Start();
    OpenPopUp();
    ASSERT_TRUE(game->Resolve<game::RewardModel>().TryShowRewarded("rewarded.get.airdrop", "get_airdrop"));
    game->RunSeconds(12);
    EXPECT_FALSE(AnalyticsLines(game->DataDir(), "video_ads_watch ad_type=rewarded.get.airdrop").empty());
    EXPECT_EQ(Rockets(), 0u);
    EXPECT_EQ(Granted(), 0u);
    EXPECT_TRUE(PopUpOpen());
}

// --- The strike ---------------------------------------------------------------------------------

TEST_F(AirStrikeScenario, ALowHealthTankGetsTheStrikeThroughThePopUpWithAnAd) {
    Start();
    engine::Transform& commander = Find("Commander")->GetTransform();
    engine::Transform& camera = Find("Main Camera")->GetTransform();
    const float followDistance = glm::distance(camera.Position(), commander.Position());
    OpenPopUp();
    ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("AirStrikeWatchButton").empty(); }, 3));
    ASSERT_EQ(game->Click("AirStrikeWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Rockets() == 1; }, 40)) << "the ad is watched, the rocket flies";
    EXPECT_EQ(Granted(), 1u);
    EXPECT_FALSE(Input().IsEnable());
    EXPECT_FALSE(
        AnalyticsLines(game->DataDir(),
                       "video_ads_started ad_type=rewarded.instant.airstrike placement=get_airstrike_offer")
            .empty());
    ASSERT_TRUE(game->RunUntil([&] { return Blast() != nullptr; }, 8));
    const engine::Vector3 centre = Blast()->GetTransform().Position();
    EXPECT_EQ(Rockets(), 0u);
    game->RunSeconds(2.9);
    EXPECT_FALSE(Input().IsEnable()) << "still watching the blast";
    game->RunSeconds(0.2);
    EXPECT_TRUE(Input().IsEnable());
    game->RunSeconds(3);
    EXPECT_NEAR(glm::distance(camera.Position(), commander.Position()), followDistance, 2.0f)
        << "the camera follows the commander again";
    int inReach = 0;
    for (game::RedArmySquad* squad : CurrentSegment(*game).RedArmy().Squads()) {
        if (squad->HasBoss()) continue;
        for (game::ITarget* unit : squad->GetAllTargets()) {
            if (glm::distance(unit->AimTransform().Position(), centre) > 22) continue;
            ++inReach;
            EXPECT_FALSE(unit->IsAlive()) << unit->AimTransform().GetSceneObject().Path();
        }
    }
    EXPECT_GT(inReach, 0);
    EXPECT_EQ(Granted(), 1u) << "one rocket";
    AnyHealth();
    game->RunSeconds(3);
    EXPECT_FALSE(OfferShown()) << "used up in this segment";
}

// The squads may all fall while the pop-up is open or its ad plays: the purchase then buys nothing
// and an ad's reward launches no rocket at an empty road.
TEST_F(AirStrikeScenario, WithNoLiveSquadLeftNeitherTheTokensNorTheAdLaunchARocket) {
    Start(20);
    OpenPopUp();
    DefeatTheWholeArmy();
    game->RunSeconds(0.1);
    (void)game->Click("AirStrikeBuyButton"); // refused or pressed: either way nothing is bought
    game->RunSeconds(0.5);
    EXPECT_EQ(game->Resolve<game::ITokensStack>().Count(), 20) << "no token spent";
    EXPECT_EQ(Rockets(), 0u);

    game.reset();
    Start();
    OpenPopUp();
    ASSERT_TRUE(game->RunUntil([&] { return game->CanPress("AirStrikeWatchButton").empty(); }, 3));
    ASSERT_EQ(game->Click("AirStrikeWatchButton"), "");
    DefeatTheWholeArmy(); // while the ad plays
    ASSERT_TRUE(game->RunUntil(
        [&] {
            return !AnalyticsLines(game->DataDir(), "video_ads_watch ad_type=rewarded.instant.airstrike")
                        .empty();
        },
        40))
        << "the ad is watched";
    game->RunSeconds(1);
    EXPECT_EQ(Rockets(), 0u);
    EXPECT_EQ(Granted(), 0u);
    EXPECT_EQ(LogLines("air strike: no live squad left to strike, no rocket launched"), 1u);
    EXPECT_TRUE(Input().IsEnable()) << "input left alone";
}

// A reload drops the offer's waits with the old scene: nothing resumes into it.
TEST_F(AirStrikeScenario, AReloadDuringTheStartWaitOrTheRestoreResumesNothing) {
    Start(20);
    game->Load(); // a restart in play: the new scene starts its own 6 s wait
    game->RunSeconds(3);
    game->Load(); // during the new scene's 6 s wait
    ASSERT_EQ(StartPlaying(*game), "");
    OpenPopUp();
    ASSERT_EQ(game->Click("AirStrikeBuyButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Blast() != nullptr; }, 8));
    game->RunSeconds(1);
    game->Load(); // during the 3 s restore
    game->RunSeconds(8);
    EXPECT_TRUE(game->Errors().empty());
    EXPECT_EQ(Blast(), nullptr);
    EXPECT_FALSE(OfferShown());
}

} // namespace
