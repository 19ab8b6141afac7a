// The analytics service on the real clients: the start-up counters with the device date fixed,
// the level number, play time, spends, ad events and which events flush.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/loop/Time.h"
#include "engine/platform/EventReportClient.h"

namespace adstest {
namespace {

using engine::platform::Device;
using engine::platform::LocalDate;

// Checks the analytics service by the lines its events write, the values it keeps in Prefs and the
// number of events still buffered. StartUp fixes the device date, replaces the service with a
// fresh one and returns just the lines that start-up wrote, so anything carried from one start-up
// to the next must have come through Prefs. The other tests call the service directly and compare
// everything written so far, which makes the order of their calls part of what is checked.
class AnalyticsCounters : public AdsFixture {
protected:
    // The fixed date is held by Device, not by the fixture, so it is cleared here to keep it from
    // reaching later tests.
    ~AnalyticsCounters() override { Device::SetToday(std::nullopt); }
    // One start-up on `day`: a fresh service, as each scene load makes one.
    Lines StartUp(LocalDate day) {
        Device::SetToday(day);
        const size_t before = Written().size();
        Service = game::AnalyticsService();
        Service.SendGameStart();
        return WrittenAfter(before);
    }
    // Events sent but not yet flushed; it drops to 0 when an event flushes the buffer.
    static size_t Buffered() { return engine::platform::EventReportClient::Instance().BufferedCount(); }

    game::AnalyticsService Service;
};

TEST_F(AnalyticsCounters, TheFirstStartUpRegistersTheDayAndEveryStartUpCountsItself) {
    // The day is reported as 07/03/25 but stored as 2025-03-07. The reg_day line comes with this
    // first start-up alone, so it has four lines and later ones three.
    EXPECT_EQ(StartUp({2025, 3, 7}), (Lines{"progression game_start status=start", "reg_day reg_day=07/03/25",
                                            "days_in_game days_in_game=0", "session_count session_count=1"}));
    EXPECT_EQ(engine::Prefs::GetInt("SessionCountKey"), 1);
    EXPECT_EQ(engine::Prefs::GetString("RegDayKey"), "2025-03-07")
        << "a date no change of language can spoil";
    EXPECT_EQ(Service.DaysInGame(), 0);

    // From 7 to 9 March is two days. The registration day stays as first stored.
    EXPECT_EQ(StartUp({2025, 3, 9}), (Lines{"progression game_start status=start",
                                            "days_in_game days_in_game=2", "session_count session_count=2"}));
    EXPECT_EQ(Service.DaysInGame(), 2);
    EXPECT_EQ(engine::Prefs::GetString("RegDayKey"), "2025-03-07");

    // The clock set back before the registration day: kept as computed.
    EXPECT_EQ(StartUp({2025, 3, 5})[1], "days_in_game days_in_game=-2");
}

TEST_F(AnalyticsCounters, AnUnreadableRegistrationDayIsReportedAndStartsAgainToday) {
    // Among these are another date format, a month and day without leading zeros, a well-formed
    // date that does not exist and one with a leading sign. The reader must take exactly the form
    // it writes itself.
    const char* bad[] = {"07.03.2025 00:00:00", "", "2025-3-7", "2025-02-30", "+2025-03-07"};
    int kept = 0;
    for (const char* stored : bad) {
        engine::Prefs::SetString("RegDayKey", stored);
        // Cleared for each value, so exactly one warning can be asked for below.
        Warnings.clear();
        const Lines lines = StartUp({2025, 3, 7});
        // Read after the start-up, because the session count goes on rising through the loop while
        // only the registration day starts again.
        const std::string count = std::to_string(engine::Prefs::GetInt("SessionCountKey"));
        EXPECT_EQ(lines, (Lines{"progression game_start status=start", "days_in_game days_in_game=0",
                                "session_count session_count=" + count}))
            << "'" << stored << "': no reg_day, the key was there";
        EXPECT_EQ(engine::Prefs::GetString("RegDayKey"), "2025-03-07") << stored;
        ASSERT_EQ(Warnings.size(), 1u) << stored;
        EXPECT_NE(Warnings[0].find("'RegDayKey'"), std::string::npos) << Warnings[0];
        EXPECT_NE(Warnings[0].find(std::string("'") + stored + "'"), std::string::npos) << Warnings[0];
        EXPECT_EQ(engine::Prefs::GetString("RegDayKey.corrupt"), stored) << "kept aside, the newest first";
        ++kept;
    }
    // Nothing kept is lost: the earlier values moved down the chain.
    EXPECT_EQ(engine::Prefs::GetString("RegDayKey.corrupt." + std::to_string(kept - 1)), bad[0]);

    // A value stored under the other type is kept with its type.
    engine::Prefs::DeleteKey("RegDayKey");
    engine::Prefs::SetInt("RegDayKey", 20250307);
    // The integer is not taken as a day, so registration starts again at this start-up and
    // DaysInGame is 0.
    StartUp({2025, 3, 9});
    EXPECT_EQ(engine::Prefs::GetInt("RegDayKey.corrupt"), 20250307);
    EXPECT_EQ(engine::Prefs::GetString("RegDayKey"), "2025-03-09");
    EXPECT_EQ(Service.DaysInGame(), 0);
}

TEST_F(AnalyticsCounters, TheLevelStartsAt1AndRisesAtEveryFinishWonOrLost) {
    Service.SendLevelStart();
    Service.SendLevelFinish(false);
    Service.SendLevelStart();
    Service.SendLevelFinish(true);
    Service.SendLevelStart();
    // A finish reports the level just played and then raises it, so the start that follows already
    // carries the next number. No time runs here, so play_time is 0.
    EXPECT_EQ(Written(),
              (Lines{"level_start level_start=1", "progression lvl_finish status=complete",
                     "lvl_finish lvl_number=1 result=lose play_time=0", "level_start level_start=2",
                     "progression lvl_finish status=complete",
                     "lvl_finish lvl_number=2 result=win play_time=0", "level_start level_start=3"}));
    EXPECT_EQ(engine::Prefs::GetInt("LevelKey"), 3);
    Service.SendVideoAdsWatch("rewarded.get.skin", "skin_shop", "watched");
    EXPECT_EQ(Written().back(), Watch("rewarded.get.skin", "skin_shop", "watched", 3))
        << "the level of the moment";
}

TEST_F(AnalyticsCounters, PlayTimeIsTheScaledTimeSinceTheSceneLoadedInWholeSeconds) {
    // Play time counts from this mark, so it has to come before the seconds are run.
    engine::Time::MarkSceneLoaded();
    RunSeconds(300);
    engine::Time::SetTimeScale(0.0f); // an ad holds the clock
    RunSeconds(20);
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(90.7);
    Service.SendLevelFinish(true);
    // 300 + 0 + 90.7 is 390.7 seconds, cut to 390; rounding would give 391. The 20 seconds at time
    // scale 0 add nothing.
    EXPECT_EQ(Written("lvl_finish").back(), "lvl_finish lvl_number=1 result=win play_time=390");

    engine::Time::MarkSceneLoaded(); // a reload counts from 0 again
    RunSeconds(10);
    Service.SendLevelFinish(false);
    EXPECT_EQ(Written("lvl_finish").back(), "lvl_finish lvl_number=2 result=lose play_time=10");
}

TEST_F(AnalyticsCounters, ASpendIsAResourceSourceThenASoftSpendWithoutTheCurrency) {
    Service.SendSoftSpent("Upgrade", "Armor", "Tokens", 25);
    // The resource line names the currency and writes the amount as 25.0, while the spend line
    // leaves the currency out and writes 25.
    EXPECT_EQ(Written(),
              (Lines{"progression resource flow=source currency=Tokens amount=25.0 item_type=Upgrade "
                     "item_id=Armor",
                     "soft_spend type=Upgrade name=Armor amount=25"}));
}

TEST_F(AnalyticsCounters, RateUsAndTheAdEventsCarryTheirParametersInOrderAndTheConnection) {
    Service.SendRateUs(true);
    Service.SendRateUs(false);
    Service.SendVideoAdsAvailable("banner", "default", "loaded");
    // Changed between the two ad events, so the first line shows a connection and the second does
    // not.
    Device::SetInternetReachability(engine::platform::NetworkReachability::NotReachable);
    Service.SendVideoAdsStarted("interstitial.squad.dead", "squad_destroyed", "started");
    EXPECT_EQ(
        Written(),
        (Lines{"rate_us show_reason=new_player rate_result=5", "rate_us show_reason=new_player rate_result=1",
               Available("banner", "default", "loaded"),
               AdLine("video_ads_started", "interstitial.squad.dead", "squad_destroyed", "started", false)}));
}

TEST_F(AnalyticsCounters, OnlyTheLevelStartAndFinishFlushTheBuffer) {
    Device::SetToday(LocalDate{2025, 3, 7});
    Service.SendGameStart();
    Service.SendRateUs(true);
    Service.SendSoftSpent("Upgrade", "Speed", "Tokens", 5);
    Service.SendVideoAdsAvailable("banner", "default", "loaded");
    Service.SendVideoAdsStarted("banner", "default", "loaded");
    Service.SendVideoAdsWatch("banner", "default", "clicked");
    // The progression lines are not counted in this buffer. The first start-up adds reg_day,
    // days_in_game and session_count; then come one rating, one soft spend and three ad events,
    // which makes 8.
    EXPECT_EQ(Buffered(), 8u) << "the start-up's three, then five";
    Service.SendLevelStart();
    // Zero and not one, so the level start's own event went out together with those waiting before
    // it.
    EXPECT_EQ(Buffered(), 0u);
    Service.SendRateUs(false);
    Service.SendLevelFinish(true);
    EXPECT_EQ(Buffered(), 0u);
}

} // namespace
} // namespace adstest
