// The interstitial and rewarded units on the real ad network: every outcome with its analytics
// lines and time scale, the cool-down on game time, the reload back-off, and the rule that every
// accepted rewarded show ends with Hidden.
#include <gtest/gtest.h>

#include <memory>

#include "AdsFixture.h"
#include "engine/loop/Time.h"
#include "engine/platform/EventReportClient.h"
#include "game/ads_analytics/BannerAd.h"
#include "game/ads_analytics/InterstitialAd.h"
#include "game/ads_analytics/RewardedAd.h"

namespace adstest {
namespace {

// The same strings go into Show and into the expected analytics lines, so a unit that altered a
// type or placement on the way would fail the exact comparisons below.
const std::string InterType = "interstitial.tank.enter.checkpoint", InterPlace = "enter_checkpoint";
const std::string RewardType = "rewarded.upgrade.armor", RewardPlace = "ugprade_tank_armor";

// Owns one rewarded and one interstitial unit that work on the shared network under the ids "R"
// and "I". A test picks the network's behaviour with Use, builds the units with Make, then drives
// everything frame by frame. Make can be called again in the same test for a fresh pair.
class AdUnits : public AdsFixture {
protected:
    // Units on the network as it is now (call after Use), which is started as the service starts it.
    void Make(bool interstitialInUse = true, float delay = 30) {
        Net().SetSdkKey("test-key");
        Net().Initialize();
        Frame();
        game::InterstitialConfig config;
        config.Delay = delay;
        Interstitial.reset(); // it listens to the rewarded unit: it goes first
        Rewarded = std::make_unique<game::RewardedAd>(true, "R", &Analytics);
        Interstitial = std::make_unique<game::InterstitialAd>(interstitialInUse, "I", config, Rewarded.get(),
                                                              &Analytics);
    }
    // Runs while a full-screen ad is on its way or showing; the lowest time scale seen meanwhile.
    float RunThroughTheAd(double seconds = 3) {
        // Starting from the current scale means that a run in which no overlay appears returns the
        // scale at the call, not 0. The loop does not stop when the ad ends: it runs the full
        // number of frames, so hiding, the last analytics line and the reload can also happen
        // inside it.
        float lowest = engine::Time::TimeScale();
        for (int i = 0, n = int(seconds / FrameDelta); i < n; ++i) {
            Frame();
            if (Net().Overlay().IsShowing()) lowest = std::min(lowest, engine::Time::TimeScale());
        }
        return lowest;
    }
    // Stops on the first frame at or past t, and returns at once without a frame if the clock is
    // already there. The time scale must be above 0 when it is called, because game time does not
    // advance at 0 and the loop has no other limit.
    void RunToGameTime(double t) {
        while (engine::Time::GameTime() < t)
            Frame();
    }

    // Declared before the interstitial, which holds a raw pointer to it. Members are destroyed in
    // reverse order, so the interstitial goes first at the end of a test too.
    std::unique_ptr<game::RewardedAd> Rewarded;
    std::unique_ptr<game::InterstitialAd> Interstitial;
};

// --- Interstitial outcomes ---------------------------------------------------------------------

struct InterstitialCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    AdProfile Profile;
    bool InUse;
    // The complete output in order, not a subset: an extra or repeated line fails the case as
    // well.
    Lines Expected;
    bool Displays;   // the ad covers the screen (time scale 0 meanwhile)
    bool ReadyAfter; // the unit has an ad again afterwards (reloaded, or never spent)
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << c.Name;
}

class InterstitialOutcome : public AdUnits, public ::testing::WithParamInterface<InterstitialCase> {};

// Runs one show from load to reload for each row of the table. A unit not in use takes the same
// steps, but must leave the network and the time scale as they were.
TEST_P(InterstitialOutcome, ReportsHoldsTheClockAndReloads) {
    const InterstitialCase& c = GetParam();
    Use(c.Profile);
    Make(c.InUse);
    Interstitial->Load();
    Frames(2);
    ASSERT_EQ(Net().IsInterstitialReady("I"), c.InUse);
    // 0.5 differs both from the 0 held during an ad and from the 1 set after it, so the later
    // check can tell a reset to 1 from a return to the old scale or from no change at all.
    engine::Time::SetTimeScale(0.5f); // the scale the game ran at before the show

    Interstitial->Show(InterType, InterPlace);
    const float lowest = RunThroughTheAd();

    EXPECT_EQ(Written(), c.Expected);
    if (c.Displays) {
        EXPECT_EQ(lowest, 0.0f) << "the clock stands while the ad covers the screen";
    }
    EXPECT_EQ(engine::Time::TimeScale(), c.InUse ? 1.0f : 0.5f) << "exactly 1 after every outcome of a show";
    EXPECT_EQ(Net().IsInterstitialReady("I"), c.ReadyAfter);
    if (!c.InUse) {
        EXPECT_EQ(Net().PendingEventCount(), 0u) << "a unit not in use never calls the network";
    }
}

// The rows differ in where the sequence breaks off. A display failure writes a second Started line
// with "fail" and no Watch line, while an exception from the show call writes no Started line and
// goes straight to Watch. In both, the spent ad is replaced, so the unit is ready again.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialOutcome,
    ::testing::Values(
        InterstitialCase{"closed",
                         Quiet(),
                         true,
                         {Available(InterType, InterPlace, "success"),
                          Started(InterType, InterPlace, "started"), Watch(InterType, InterPlace, "watched")},
                         true,
                         true},
        InterstitialCase{"clicked",
                         QuietWith([](AdProfile& p) { p.ClickRate = 1; }),
                         true,
                         {Available(InterType, InterPlace, "success"),
                          Started(InterType, InterPlace, "started"), Watch(InterType, InterPlace, "clicked")},
                         true,
                         true},
        InterstitialCase{"display_failure",
                         QuietWith([](AdProfile& p) { p.DisplayFailureRate = 1; }),
                         true,
                         {Available(InterType, InterPlace, "success"),
                          Started(InterType, InterPlace, "started"), Started(InterType, InterPlace, "fail")},
                         false,
                         true},
        InterstitialCase{"show_throws",
                         QuietWith([](AdProfile& p) { p.ThrowOnShowRate = 1; }),
                         true,
                         {Available(InterType, InterPlace, "success"),
                          Watch(InterType, InterPlace, "GRAND_FAIL_ADS_SHOW_EXCEPTION")},
                         false,
                         true},
        InterstitialCase{
            "not_in_use", Quiet(), false, {Available(InterType, InterPlace, "not_available")}, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdUnits, AnInterstitialThatIsNotReadyIsRefusedAndAsksForALoad) {
    Make();
    // The query has a side effect: with no ad ready it answers false and also starts a load. No
    // Load call is made in this test, so the ad found two frames later can only come from here.
    EXPECT_FALSE(Interstitial->IsCanShow());
    Frames(2);
    EXPECT_TRUE(Net().IsInterstitialReady("I")) << "the query asked for a load";
    EXPECT_TRUE(Interstitial->IsCanShow()) << "the cool-down end starts at 0: the first may show at once";
}

// --- The cool-down ------------------------------------------------------------------------------

TEST_F(AdUnits, TheCoolDownRunsOnGameTimeAndARewardedRewardRestartsIt) {
    Make();
    Interstitial->Load();
    Rewarded->Load();
    RunToGameTime(5.0);
    // Compared exactly, because the end of the cool-down is checked exactly too: 5.0 plus the
    // delay of 30 gives 35.0.
    ASSERT_EQ(engine::Time::GameTime(), 5.0);
    Interstitial->Show(InterType, InterPlace);
    // The value is the game time at which the cool-down ends, not the time left: right after a
    // show at 5.0 it reads 35.0, not 30.
    EXPECT_EQ(Interstitial->SecondsToNextShownInterstitial(), 35.0);
    RunThroughTheAd();
    // With a reloaded ad at hand, the refusals that follow can only come from the cool-down.
    ASSERT_TRUE(Net().IsInterstitialReady("I"));

    // 20 s with the clock held count for nothing.
    const double before = engine::Time::GameTime();
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(20);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(engine::Time::GameTime(), before);
    EXPECT_FALSE(Interstitial->IsCanShow());

    RunToGameTime(35.0);
    ASSERT_EQ(engine::Time::GameTime(), 35.0);
    // The end itself is still refused: the clock must be strictly greater than 35.0, which the
    // single frame after this brings about.
    EXPECT_FALSE(Interstitial->IsCanShow()) << "refused up to 35.0";
    Frame();
    EXPECT_TRUE(Interstitial->IsCanShow()) << "allowed after it";

    // A rewarded reward at game time 20 of a fresh pair moves the end to 50, whatever its placement.
    Make();
    // Stays negative if Watched is never raised, so the later check against 20.0 also proves that
    // the reward arrived.
    double watchedAt = -1;
    Rewarded->Watched().Subscribe([&](const std::string&) { watchedAt = engine::Time::GameTime(); });
    Interstitial->Load();
    Rewarded->Load();
    RunToGameTime(20.0);
    Rewarded->Show(RewardType, "skin_shop");
    RunThroughTheAd();
    ASSERT_GE(watchedAt, 20.0);
    // The end is counted from the moment of the reward, not from the Show call or the hiding. A
    // reward at 40.0, for example, would put it at 70.0.
    EXPECT_EQ(Interstitial->SecondsToNextShownInterstitial(), watchedAt + 30);
    // The two probes sit 0.1 s either side of the end, since the frames need not land on it
    // exactly.
    RunToGameTime(watchedAt + 29.9);
    EXPECT_FALSE(Interstitial->IsCanShow());
    RunToGameTime(watchedAt + 30.1);
    EXPECT_TRUE(Interstitial->IsCanShow());
}

// --- The reload back-off ------------------------------------------------------------------------

TEST_F(AdUnits, FailedLoadsWaitLongerEachTimeUpTo64SecondsAndASuccessStartsAgain) {
    Use(QuietWith([](AdProfile& p) { p.FillRate = 0; }));
    Make();
    std::vector<double> failures;
    Net().InterstitialEvents.LoadFailed.Subscribe([&](const std::string&, const engine::platform::AdError&) {
        failures.push_back(engine::Time::GameTime());
    });
    Interstitial->Load();
    // Eight failures give the seven gaps listed below. They add up to 190 s of waiting, well
    // inside the limit of 300.
    RunUntil([&] { return failures.size() == 8; }, 300);
    ASSERT_EQ(failures.size(), 8u);
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], waits[i], 2 * FrameDelta) << "after failure " << i + 1;
    // Only the wait is capped, not the counter: the last two waits are both 64 s, yet the count
    // has gone on to 8.
    EXPECT_EQ(Interstitial->RetryAttempt(), 8);

    // The next reload fills: the count starts again, and the next failure waits 2 s.
    Net().SetProfile(Quiet());
    // The wait after the eighth failure, 64 s, is still running when the profile changes, so the
    // limit has to be longer than that.
    RunUntil([&] { return Net().IsInterstitialReady("I"); }, 70);
    EXPECT_EQ(Interstitial->RetryAttempt(), 0);
    // Switched only once an ad is ready: the show itself succeeds, and the load that follows its
    // hiding is the first to fail again.
    Net().SetProfile(QuietWith([](AdProfile& p) { p.FillRate = 0; }));
    Interstitial->Show(InterType, InterPlace); // its hiding reloads, and that load fails
    RunUntil([&] { return failures.size() == 10; }, 10);
    ASSERT_EQ(failures.size(), 10u);
    // failures[8] is the failed load after the hiding and failures[9] its first retry. Without the
    // reset to 0 this gap would be 64 s instead of 2.
    EXPECT_NEAR(failures[9] - failures[8], 2.0, 2 * FrameDelta);
}

TEST_F(AdUnits, APendingReloadEndsWithItsUnit) {
    Use(QuietWith([](AdProfile& p) { p.FillRate = 0; }));
    Make();
    int failures = 0;
    // Counts on the network's own event rather than through the unit, so a retry would still be
    // noticed after the unit is gone.
    Net().InterstitialEvents.LoadFailed.Subscribe(
        [&](const std::string&, const engine::platform::AdError&) { ++failures; });
    Interstitial->Load();
    Frames(2);
    ASSERT_EQ(failures, 1);
    Interstitial->Dispose();
    Interstitial.reset(); // as a scene reload frees it, its 2 s wait still pending
    // Longer than the 2 s wait, so a retry left alive would have fired and raised the count to 2.
    RunSeconds(5);
    EXPECT_EQ(failures, 1) << "the wait never called into the freed unit";
}

TEST_F(AdUnits, AUnitFreedWithoutDisposeLeavesNoHandlerOnTheNetwork) {
    // Adds up the handlers on the network's banner, interstitial and rewarded events. The total
    // covers every subscriber, so a test handler added here would upset both expected counts.
    auto handlers = [] {
        const auto& n = Net();
        size_t count = n.BannerAdEvents.Loaded.HandlerCount() + n.BannerAdEvents.LoadFailed.HandlerCount() +
                       n.BannerAdEvents.Clicked.HandlerCount();
        for (const auto* e : {&n.InterstitialEvents, &n.RewardedEvents})
            count += e->Loaded.HandlerCount() + e->LoadFailed.HandlerCount() + e->Displayed.HandlerCount() +
                     e->DisplayFailed.HandlerCount() + e->Clicked.HandlerCount() +
                     e->RewardReceived.HandlerCount() + e->Hidden.HandlerCount();
        return count;
    };
    Make();
    auto banner = std::make_unique<game::BannerAd>(true, "B", &Analytics);
    banner->Load();
    Rewarded->Load();
    Frames(2);
    Rewarded->Show(RewardType, RewardPlace); // attaches its set
    // Six handlers from the interstitial, three from the banner and seven from the rewarded unit,
    // which attaches its own only at Show.
    ASSERT_EQ(handlers(), 6u + 3u + 7u);
    // No Dispose is called, so the destructors alone must take the handlers off. The interstitial
    // is again freed before the rewarded unit it points to.
    banner.reset();
    Interstitial.reset();
    Rewarded.reset();
    EXPECT_EQ(handlers(), 0u);
}

// --- Rewarded ---------------------------------------------------------------------------------

// What a caller that follows the protocol sees: its events, each with the analytics lines
// written by then and the time scale.
struct Caller {
    std::vector<std::string> Events;
    // The handlers keep the addresses of this object and of the ad, so both must stay in place
    // until Hidden arrives. There the caller removes both of its handlers from inside the Hidden
    // call, which is why a later show on the same unit does not reach it.
    void Follow(game::IRewardedAd& ad) {
        auto lines = [] {
            return std::to_string(engine::platform::EventReportClient::Instance().BufferedCount());
        };
        _watched = ad.Watched().Subscribe([this, lines](const std::string& placement) {
            Events.push_back("Watched(" + placement + ") lines=" + lines());
        });
        _hidden = ad.Hidden().Subscribe([this, &ad, lines] {
            // The cast drops the fraction, so a scale still at 0.5 is written as "scale=0" and
            // only a restored clock gives "scale=1".
            Events.push_back("Hidden lines=" + lines() +
                             " scale=" + std::to_string(int(engine::Time::TimeScale())) +
                             " frame=" + std::to_string(engine::Time::FrameCount()));
            ad.Watched().Unsubscribe(_watched);
            ad.Hidden().Unsubscribe(_hidden);
        });
    }
    engine::EventToken _watched = 0, _hidden = 0;
};

class RewardedShow : public AdUnits {
protected:
    // Loads, shows through the protocol and runs the ad out; the caller's events.
    std::vector<std::string> ShowAndRun(Caller& caller) {
        Rewarded->Load();
        Frames(2);
        EXPECT_TRUE(Rewarded->CanShow());
        // Empties the buffer, so that the "lines=" numbers in the events count only the lines of
        // this show.
        engine::platform::EventReportClient::Instance().Flush();
        engine::Time::SetTimeScale(0.5f);
        // Taken before Show, so an offset of 1 in HiddenAt means the frame right after the call.
        ShowFrame = engine::Time::FrameCount();
        Rewarded->Show(RewardType, RewardPlace);
        // Subscribes only after Show has returned. Anything the unit raised inside Show would be
        // missed, so even a show that fails at once has to put off its Hidden to a later frame.
        caller.Follow(*Rewarded);
        Lowest = RunThroughTheAd();
        return caller.Events;
    }
    std::string HiddenAt(uint64_t frameOffset, int lines, int scale = 1) {
        return "Hidden lines=" + std::to_string(lines) + " scale=" + std::to_string(scale) +
               " frame=" + std::to_string(ShowFrame + frameOffset);
    }
    uint64_t ShowFrame = 0;
    float Lowest = 1;
};

TEST_F(RewardedShow, ACompleteShowGoesAvailableStartedWatchedWatchTimeScaleHiddenReload) {
    Make();
    Caller caller;
    ShowAndRun(caller);
    ASSERT_EQ(caller.Events.size(), 2u);
    EXPECT_EQ(caller.Events[0], "Watched(" + RewardPlace + ") lines=2") << "after available and started";
    // The first 22 characters end just after the scale. The frame number is cut off because it
    // depends on how long the ad ran.
    EXPECT_EQ(caller.Events[1].substr(0, 22), "Hidden lines=3 scale=1")
        << "after the watch line and the scale";
    EXPECT_EQ(Lowest, 0.0f);
    EXPECT_EQ(Written(),
              (Lines{Available(RewardType, RewardPlace, "success"), Started(RewardType, RewardPlace, "start"),
                     Watch(RewardType, RewardPlace, "watched")}));
    EXPECT_FALSE(Rewarded->HandlersAttached()) << "detached at hiding";
    EXPECT_TRUE(Net().IsRewardedReady("R")) << "reloaded";
}

TEST_F(RewardedShow, AnAdClosedEarlyGrantsNothingReportsTheEmptyResultAndStillHides) {
    Use(QuietWith([](AdProfile& p) { p.EarlyCloseRate = 1; }));
    Make();
    Caller caller;
    ShowAndRun(caller);
    ASSERT_EQ(caller.Events.size(), 1u);
    // Still three lines, as in a complete show: the watch line is written with an empty result
    // rather than left out.
    EXPECT_EQ(caller.Events[0].substr(0, 22), "Hidden lines=3 scale=1");
    EXPECT_EQ(Written().back(), Watch(RewardType, RewardPlace, ""));
}

TEST_F(RewardedShow, TheLaterOfClickAndRewardDecidesTheResult) {
    for (bool clickFirst : {true, false}) {
        Use(Quiet(), false); // a player closes and clicks the ad
        Make();
        // Both passes write to the same output, so the second looks only at the lines added after
        // this count.
        const size_t before = Written().size();
        Rewarded->Load();
        Frames(2);
        Rewarded->Show(RewardType, RewardPlace);
        Frames(2);
        ASSERT_TRUE(Net().Overlay().IsShowing());
        if (clickFirst) Net().Overlay().Click();
        // The click falls either before this point, when the reward is still to come, or after the
        // reward has arrived. The last of the two overwrites the result: click then reward gives
        // "watched", reward then click gives "clicked".
        RunUntil([] { return Net().Overlay().IsComplete(); });
        Frames(2); // the reward arrives
        if (!clickFirst) Net().Overlay().Click();
        Frames(2);
        Net().Overlay().Close();
        Frames(2);
        EXPECT_EQ(WrittenAfter(before).back(),
                  Watch(RewardType, RewardPlace, clickFirst ? "watched" : "clicked"))
            << (clickFirst ? "click, then reward" : "reward, then click");
    }
}

TEST_F(RewardedShow, AShowThatDoesNotStartEndsWithHiddenOnALaterFrameAndNeverWatched) {
    struct Case {
        const char* Name;
        AdProfile Profile;
        Lines Expected;
    } cases[] = {
        {"display failure",
         QuietWith([](AdProfile& p) { p.DisplayFailureRate = 1; }),
         {Available(RewardType, RewardPlace, "success"), Started(RewardType, RewardPlace, "start"),
          Watch(RewardType, RewardPlace, "fail")}},
        {"show error",
         QuietWith([](AdProfile& p) { p.ThrowOnShowRate = 1; }),
         {Available(RewardType, RewardPlace, "success"),
          Watch(RewardType, RewardPlace, "GRAND_FAIL_ADS_SHOW_EXCEPTION")}},
    };
    for (const Case& c : cases) {
        Use(c.Profile);
        Make();
        Caller caller;
        ShowAndRun(caller);
        ASSERT_EQ(caller.Events.size(), 1u) << c.Name;
        // The line count comes from the case: 3 for the display failure, 2 for the show error.
        // Shown on frame 10, the first must read "Hidden lines=3 scale=1 frame=11".
        EXPECT_EQ(caller.Events[0], HiddenAt(1, int(c.Expected.size())))
            << c.Name << ": the next frame, no Watched";
        EXPECT_EQ(Written(), c.Expected) << c.Name;
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << c.Name;
        // Written is compared in full, so the lines of this case must be gone before the next one
        // runs.
        std::filesystem::remove(DataDir + "/analytics.jsonl");
    }
}

TEST_F(RewardedShow, AfterADisplayFailureTheNextShowRaisesWatchedAndHiddenOnceEachAndNotToTheOldCaller) {
    Use(QuietWith([](AdProfile& p) { p.DisplayFailureRate = 1; }));
    Make();
    Caller failed;
    ShowAndRun(failed);
    ASSERT_EQ(failed.Events.size(), 1u);
    EXPECT_TRUE(Rewarded->HandlersAttached()) << "kept after a display failure";

    // Changes the running network instead of calling Use and Make, so the same unit goes on with
    // its handlers still attached. If the next show attached them a second time, its events would
    // come twice and the count of 2 would fail.
    Net().SetProfile(Quiet());
    Caller next;
    ShowAndRun(next);
    ASSERT_EQ(next.Events.size(), 2u);
    EXPECT_EQ(next.Events[0].substr(0, 8), "Watched(");
    EXPECT_EQ(next.Events[1].substr(0, 6), "Hidden");
    EXPECT_EQ(failed.Events.size(), 1u) << "the first caller left on its Hidden and hears nothing more";
}

TEST_F(RewardedShow, ALoadFailureCountsForTheBackOffOnlyWhileAShowHasTheHandlersAttached) {
    // Outside a show: nothing reacts.
    Use(QuietWith([](AdProfile& p) { p.FillRate = 0; }));
    Make();
    engine::Time::SetTimeScale(0.5f);
    // Asks for a load that cannot fill. With no show behind it, the failure must leave both the
    // retry count at 0 and the clock at 0.5.
    EXPECT_FALSE(Rewarded->CanShow());
    Frames(2);
    EXPECT_EQ(Rewarded->RetryAttempt(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    // Attached (kept after a display failure, whose reload then fails): the clock is set going and
    // the reload waits 2 s.
    Use(QuietWith([](AdProfile& p) { p.DisplayFailureRate = 1; }));
    Make();
    Rewarded->Load();
    Frames(2);
    std::vector<double> failures;
    Net().RewardedEvents.LoadFailed.Subscribe([&](const std::string&, const engine::platform::AdError&) {
        failures.push_back(engine::Time::GameTime());
    });
    Rewarded->Show(RewardType, RewardPlace);
    // Set after Show, so the show still fails under the old profile while the reload that follows
    // finds no ad.
    Net().SetProfile(QuietWith([](AdProfile& p) { p.FillRate = 0; })); // before the failure's reload
    RunUntil([&] { return failures.size() == 1; }, 1);
    ASSERT_TRUE(Rewarded->HandlersAttached());
    EXPECT_EQ(Rewarded->RetryAttempt(), 1);
    // The first failure has already set the clock to 1. Lowering it again shows that the second
    // failure sets it too.
    engine::Time::SetTimeScale(0.5f);
    RunUntil([&] { return failures.size() == 2; }, 5);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(Rewarded->RetryAttempt(), 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The wait runs on game time: at scale 0.5 the 2 s take about 4 s of frames, and a wait that
    // ignored the scale would show a gap of 1.
    EXPECT_NEAR(failures[1] - failures[0], 2.0, 2 * FrameDelta);
}

TEST_F(RewardedShow, AShowRefusedAsNotAvailableRaisesNothing) {
    Use(QuietWith([](AdProfile& p) { p.FillRate = 0; }));
    Make();
    Caller caller;
    Rewarded->Show(RewardType, RewardPlace);
    caller.Follow(*Rewarded);
    RunSeconds(3);
    // The refusal comes before the show is accepted, so there is no Hidden to wait for. A caller
    // learns of it from CanShow, not from an event.
    EXPECT_TRUE(caller.Events.empty());
    EXPECT_EQ(Written(), (Lines{Available(RewardType, RewardPlace, "not_available")}));
}

} // namespace
} // namespace adstest
