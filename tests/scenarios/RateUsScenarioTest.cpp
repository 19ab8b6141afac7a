// The rate-us pop-up on the real scene headless, offered each time a checkpoint barrier opens:
// "no" postpones it by its wait days, "yes" opens the store page and ends it for good.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Constants.h"
#include "game/ui/RateUsPopUp.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::AnalyticsLines;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
using Lines = std::vector<std::string>;
using engine::platform::Device;
using engine::platform::LocalDate;

struct RateUs : ::testing::Test {
    // A run on `day`, up to the first checkpoint wait (no ad fills: nothing holds the clock).
    void Run(LocalDate day, bool fresh) {
        game.reset();
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        game = std::make_unique<GameHarness>(dir, options);
        Device::SetToday(day);
        ASSERT_EQ(testing_support::ReachStartScreen(*game, fresh), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
        won = testing_support::WinIntoCheckpoint(*game);
        ASSERT_NE(won, nullptr);
    }
    // Opens the won segment's barrier by standing at the checkpoint; the rate-us pop-up that shows
    // (null when none does).
    game::RateUsPopUp* OpenBarrier() {
        EXPECT_EQ(testing_support::OpenCheckpoint(*game, *won), "");
        game->RunSeconds(0.5); // a pop-up that does not show is gone; one that does has scaled in
        auto popUps = game->Scene().FindObjectsOfType<game::RateUsPopUp>();
        return popUps.empty() ? nullptr : popUps.front();
    }
    void TearDown() override { Device::SetToday(std::nullopt); }

    std::string dir = FreshDataDir("rate-us");
    std::unique_ptr<GameHarness> game;
    game::GameEnvironment* won = nullptr;
};
} // namespace

TEST_F(RateUs, NoPostponesItThenALaterDaysYesEndsItForGood) {
    Run({2025, 3, 7}, true);
    ASSERT_NE(OpenBarrier(), nullptr) << "the first opened checkpoint offers it";
    EXPECT_TRUE(testing_support::InState(*game, "PlayGameState"));
    ASSERT_EQ(game->Click("RateUsNoButton"), "");
    EXPECT_EQ(engine::Prefs::GetInt("DayToShowRateUs", -1), 0 + 3) << "DaysInGame + the wait days";
    EXPECT_EQ(AnalyticsLines(game->DataDir(), "rate_us"),
              (Lines{"rate_us show_reason=new_player rate_result=1"}));
    game->RunSeconds(0.5);
    EXPECT_TRUE(game->Scene().FindObjectsOfType<game::RateUsPopUp>().empty()) << "gone after its scale-out";

    won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(OpenBarrier(), nullptr) << "not again the same day";

    Run({2025, 3, 10}, false); // three days on
    const size_t links = Device::LinkLaunches().size();
    ASSERT_NE(OpenBarrier(), nullptr);
    ASSERT_EQ(game->Click("RateUsYesButton"), "");
    EXPECT_EQ(engine::Prefs::GetInt("HasRated"), 1);
    ASSERT_EQ(Device::LinkLaunches().size(), links + 1);
    EXPECT_EQ(Device::LinkLaunches().back().back(), game::Constants::Links::StorePage);
    EXPECT_EQ(AnalyticsLines(game->DataDir(), "rate_us").back(),
              "rate_us show_reason=new_player rate_result=5");

    won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(OpenBarrier(), nullptr) << "never again";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
