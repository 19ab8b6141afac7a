// The consent gate on the real scene headless: a fresh data dir waits on the consent pop-up for
// good; accepting it starts the game and the analytics; a scene reload after consent starts again
// with no pop-up, one banner and no freed service reached.
#include <gtest/gtest.h>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/ads_analytics/AdvertisingConfig.h"
#include "game/ui/GDPRPopUp.h"
#include "game/ui/PopUps.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::AnalyticsLines;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
using Lines = std::vector<std::string>;

// Counts by visiting, since the network is one instance for the whole process: a unit left over
// from the scene before a reload would be counted beside the new one, which is what the tests
// below look for.
size_t Banners() {
    size_t count = 0;
    engine::platform::AdNetwork::Instance().ForEachBanner(
        [&](const std::string&, const engine::platform::BannerView&) { ++count; });
    return count;
}
} // namespace

TEST(Consent, AFreshDataDirWaitsOnThePopUpUntilItIsAccepted) {
    GameHarness game(FreshDataDir("consent"));
    // The date is fixed before the load because the analytics write it: 7 March 2025 comes out
    // below as "reg_day=07/03/25", day first and the year in two digits.
    engine::platform::Device::SetToday(engine::platform::LocalDate{2025, 3, 7});
    game.Load();
    game.RunSeconds(30);
    EXPECT_EQ(game.States(), (Lines{"LoadingGameState"})) << "stopped at the loading step of the ads";
    EXPECT_EQ(game.Scene().FindObjectsOfType<game::GDPRPopUp>().size(), 1u);
    // CanPress gives an empty string when a press would land and otherwise the reason it would
    // not, so the next line can look for the reason inside the text.
    EXPECT_EQ(game.CanPress("ConsentAcceptButton"), "") << "the top-most interactable hit";
    EXPECT_NE(game.CanPress("StartGameButton").find("is not the top-most"), std::string::npos) << "covered";
    EXPECT_FALSE(engine::Prefs::HasKey("GDPRPAccept"));
    EXPECT_TRUE(AnalyticsLines(game.DataDir()).empty()) << "nothing is sent before consent";

    ASSERT_EQ(game.Click("ConsentAcceptButton"), "");
    EXPECT_EQ(engine::Prefs::GetInt("GDPRPAccept"), 1);
    // Reading the key as a string must fall back to the given default, which shows that the
    // consent is stored as an integer and not as the text "1".
    EXPECT_EQ(engine::Prefs::GetString("GDPRPAccept", "(an int)"), "(an int)");
    EXPECT_TRUE(game.RunUntilState("WaitStartGameState"));
    EXPECT_EQ(game.States(), (Lines{"LoadingGameState", "InitializeState", "WaitStartGameState"}));
    EXPECT_TRUE(game.Scene().FindObjectsOfType<game::GDPRPopUp>().empty()) << "it removed itself";
    // The whole list is compared in order, so an extra, missing or moved line fails the test, not
    // only a wrong one.
    EXPECT_EQ(
        AnalyticsLines(game.DataDir()),
        (Lines{"progression game_start status=start",
               // The start-up replay of the saved upgrade levels (all 0) reports each line.
               "progression resource flow=source currency=Tokens amount=3.0 item_type=Upgrade item_id=Attack",
               "progression resource flow=source currency=Tokens amount=3.0 item_type=Upgrade item_id=Armor",
               "progression resource flow=source currency=Tokens amount=3.0 item_type=Upgrade item_id=Attack",
               "progression resource flow=source currency=Tokens amount=3.0 item_type=Upgrade item_id=Speed",
               "reg_day reg_day=07/03/25", "days_in_game days_in_game=0", "session_count session_count=1",
               "soft_spend type=Upgrade name=Attack amount=3", "soft_spend type=Upgrade name=Armor amount=3",
               "soft_spend type=Upgrade name=Attack amount=3", "soft_spend type=Upgrade name=Speed amount=3",
               "video_ads_available ad_type=banner placement=default result=loaded connection=true"}));

    ASSERT_EQ(testing_support::StartPlaying(game), "");
    EXPECT_EQ(AnalyticsLines(game.DataDir(), "level_start"), (Lines{"level_start level_start=1"}));
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list. The same holds for the warnings and errors at the end of the next test.
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST(Consent, AReloadAfterConsentStartsAgainWithNoPopUpAndOneBanner) {
    GameHarness game(FreshDataDir("consent-reload"));
    ASSERT_EQ(testing_support::ReachStartScreen(game), "");
    // Copied into a string of its own, so that the key can still be used after the reload,
    // whatever becomes of the config it was read from.
    const std::string banner = game.Resolve<game::AdvertisingConfig>().AndroidKeyBanner;
    ASSERT_EQ(Banners(), 1u);
    game.App().RequestLoadScene("Main");
    // The list of states runs on across the reload: three from the first start and three from the
    // second make six.
    EXPECT_TRUE(game.RunUntil([&] { return game.States().size() == 6u; }, 10)) << "the start-up ran again";
    EXPECT_EQ(game.States(), (Lines{"LoadingGameState", "InitializeState", "WaitStartGameState",
                                    "LoadingGameState", "InitializeState", "WaitStartGameState"}));
    EXPECT_TRUE(game.Scene().FindObjectsOfType<game::GDPRPopUp>().empty()) << "consent is stored";
    // The second start continues the stored count in the same data dir; a second line with 1 would
    // mean that the count began afresh.
    EXPECT_EQ(AnalyticsLines(game.DataDir(), "session_count"),
              (Lines{"session_count session_count=1", "session_count session_count=2"}));
    EXPECT_EQ(Banners(), 1u) << "the network holds one banner";
    EXPECT_TRUE(engine::platform::AdNetwork::Instance().Banner(banner)->Visible);
    EXPECT_EQ(game::PopUps::Instance(), game.Scene().FindObjectsOfType<game::PopUps>().front())
        << "the new scene's pop-ups are registered";

    // Only the live banner unit reports, once (the freed one is not reached: the sanitizer build
    // would catch it).
    engine::platform::AdNetwork::Instance().ClickBanner(banner);
    game.RunFrames(2);
    // Two lines here for one click would mean that a listener of the first scene was still
    // subscribed.
    EXPECT_EQ(AnalyticsLines(game.DataDir(), "video_ads_watch ad_type=banner").size(), 1u);
    EXPECT_TRUE(game.Warnings().empty()) << game.Warnings().front();
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}
