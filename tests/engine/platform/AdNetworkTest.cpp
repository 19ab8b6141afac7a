/*
 * Checks the ad network's event order, timing and error codes by running short sessions and
 * comparing the recorded lines. Most tests pick a profile that forces one outcome, start the
 * network, load, run frames until the result arrives, then show and run on until the ad is over.
 * Calls only queue their events, so a frame has to pass before a result can be seen. One group
 * turns the simulated viewer off and works the overlay by hand, and the last test compares whole
 * seeded sessions.
 */
#include <algorithm>
#include <functional>

#include "AdNetworkFixture.h"

namespace engine::platform::test {
namespace {

using Lines = std::vector<std::string>;

// Starts from the quick profile, so a test names only the setting it cares about and keeps zero
// latency and the two-second ad.
AdProfile With(std::function<void(AdProfile&)> change) {
    AdProfile p = Quiet();
    change(p);
    return p;
}

struct SequenceCase {
    const char* Name;
    AdProfile Profile;
    Lines Expected; // for the rewarded format; the interstitial format has no "reward" line
};

class AdSequenceTest : public AdNetworkFixture {
protected:
    // Start, one load, one show if ready, then time for the ad to run out.
    void RunOneShow(AdFormat format) {
        const bool rewarded = format == AdFormat::Rewarded;
        const std::string unit = rewarded ? "R" : "I";
        Net().SetSdkKey("key");
        Net().Initialize();
        Frame();
        rewarded ? Net().LoadRewarded(unit) : Net().LoadInterstitial(unit);
        RunSeconds(1.0);
        // A failed load leaves the unit not ready and the show is skipped, which is why the "no
        // fill" and "offline" rows end at the load failure.
        if (rewarded ? Net().IsRewardedReady(unit) : Net().IsInterstitialReady(unit)) {
            try {
                rewarded ? Net().ShowRewarded(unit, "here") : Net().ShowInterstitial(unit, "here");
            } catch (const AdShowError&) {
                // A throw raises no event, so it is written into the same log to give it a place
                // in the sequence.
                Events.push_back("threw");
            }
        }
        // Runs one second past the ad's length, so a late or repeated event would still land in
        // the log.
        RunSeconds(Net().Profile().AdLength + 1.0);
    }

    // Forty load-and-show rounds on the flaky profile.
    Lines FlakySession(uint64_t seed) {
        // Resets network, recorder and seed together, so each session starts from the same state
        // and differs only by its seed.
        Use(AdProfile::Flaky(), true, seed);
        Net().Initialize();
        for (int i = 0; i < 40; ++i) {
            Net().LoadRewarded("R");
            // A round is 2.5 seconds for the load and 6 for the show, so forty rounds simulate 340
            // seconds.
            RunSeconds(2.5);
            if (Net().IsRewardedReady("R")) {
                try {
                    Net().ShowRewarded("R");
                } catch (const AdShowError&) {
                    Events.push_back("threw");
                }
            }
            RunSeconds(6);
        }
        return Events;
    }
};

TEST_F(AdSequenceTest, EachProfileCaseGivesItsEventSequence) {
    const SequenceCase cases[] = {
        {"fill",
         Quiet(),
         {"init unknown", "rewarded.loaded", "rewarded.displayed", "rewarded.reward", "rewarded.hidden"}},
        {"no fill", With([](AdProfile& p) { p.FillRate = 0; }), {"init unknown", "rewarded.load-failed 204"}},
        {"display failure",
         With([](AdProfile& p) { p.DisplayFailureRate = 1; }),
         {"init unknown", "rewarded.loaded", "rewarded.display-failed -5"}},
        {"throw on show",
         With([](AdProfile& p) { p.ThrowOnShowRate = 1; }),
         {"init unknown", "rewarded.loaded", "threw"}},
        {"early close",
         With([](AdProfile& p) { p.EarlyCloseRate = 1; }),
         {"init unknown", "rewarded.loaded", "rewarded.displayed", "rewarded.hidden"}},
        {"click",
         With([](AdProfile& p) { p.ClickRate = 1; }),
         {"init unknown", "rewarded.loaded", "rewarded.displayed", "rewarded.clicked", "rewarded.reward",
          "rewarded.hidden"}},
        {"offline", AdProfile::Offline(), {"init unknown", "rewarded.load-failed -1009"}},
    };
    for (const SequenceCase& c : cases) {
        for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
            SCOPED_TRACE(std::string(c.Name) +
                         (format == AdFormat::Rewarded ? " / rewarded" : " / interstitial"));
            // A fresh network for each of the 14 runs keeps a leftover ready unit or queued event
            // from reaching the next one.
            Use(c.Profile);
            Lines expected;
            for (const std::string& line : c.Expected) {
                if (format == AdFormat::Interstitial && line == "rewarded.reward") continue;
                // "rewarded." has nine characters, so "rewarded.loaded" turns into
                // "interstitial.loaded". The init line has no such prefix and is kept as it is.
                if (format == AdFormat::Interstitial && line.starts_with("rewarded."))
                    expected.push_back("interstitial." + line.substr(9));
                else
                    expected.push_back(line);
            }
            RunOneShow(format);
            EXPECT_EQ(Events, expected);
            for (const std::string& unit : Units)
                EXPECT_EQ(unit, format == AdFormat::Rewarded ? "R" : "I");
        }
    }
}

TEST_F(AdSequenceTest, AThrowingShowLeavesTheUnitReady) {
    Use(With([](AdProfile& p) { p.ThrowOnShowRate = 1; }));
    Net().Initialize();
    Net().LoadRewarded("R");
    RunSeconds(0.1);
    EXPECT_THROW(Net().ShowRewarded("R"), AdShowError);
    EXPECT_TRUE(Net().IsRewardedReady("R"));
    // Three seconds is longer than the ad, so a show that had started despite the throw would have
    // left events behind.
    RunSeconds(3);
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded"}));
}

TEST_F(AdSequenceTest, LoadsAndShowsArriveAfterTheirLatencyOnRealTime) {
    Use(With([](AdProfile& p) {
        p.LoadLatency = 0.5f;
        p.AdLength = 3.0f;
    }));
    Net().Initialize();
    Net().LoadRewarded("R");
    Time::SetTimeScale(0); // an ad holds the game clock; the network keeps real time
    // 0.4 seconds is short of the 0.5 latency, and the next 0.2 brings the total to 0.6, past it.
    // The show is bracketed in the same way: 2.9 and then 3.1 seconds around a length of 3.
    RunSeconds(0.4);
    EXPECT_EQ(Events, (Lines{"init unknown"}));
    RunSeconds(0.2);
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded"}));
    Net().ShowRewarded("R");
    RunSeconds(2.9);
    EXPECT_EQ(Events.back(), "rewarded.displayed");
    EXPECT_GT(Net().Overlay().SecondsLeft(), 0.0f);
    RunSeconds(0.2);
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded", "rewarded.displayed", "rewarded.reward",
                             "rewarded.hidden"}));
}

TEST_F(AdSequenceTest, NoEventArrivesInsideTheCallThatCausedIt) {
    // The viewer is off so that the click and the close below come from the test alone.
    Use(With([](AdProfile& p) { p.ClickRate = 0; }), /*simulateViewer=*/false);
    // Counts the events before the call, right after it and one frame later: the first two must
    // match and the third must be higher. The steps build on each other, as show needs the
    // delivered load, and click and close need the ad on screen.
    auto expectDeferred = [this](const char* what, std::function<void()> call) {
        SCOPED_TRACE(what);
        size_t before = Events.size();
        call();
        EXPECT_EQ(Events.size(), before) << "raised inside the call";
        Frame();
        EXPECT_GT(Events.size(), before) << "not raised on the next frame";
    };
    expectDeferred("initialise", [] { Net().Initialize(); });
    expectDeferred("load", [] { Net().LoadRewarded("R"); });
    expectDeferred("show", [] { Net().ShowRewarded("R"); });
    expectDeferred("click", [] { Net().Overlay().Click(); });
    expectDeferred("close", [] { Net().Overlay().Close(); });
    expectDeferred("show when not ready", [] { Net().ShowInterstitial("I"); });
    expectDeferred("create banner", [] { Net().CreateBanner("B", BannerPosition::BottomCenter); });
    // Called outside the helper because showing a loaded banner raises no event of its own, while
    // the click that follows needs the banner visible.
    Net().ShowBanner("B");
    expectDeferred("banner click", [] { Net().ClickBanner("B"); });
}

TEST_F(AdSequenceTest, AnEventCausedByAHandlerWaitsForTheNextFrame) {
    Net().Initialize();
    Net().LoadRewarded("R");
    RunSeconds(0.1);
    std::vector<uint64_t> hiddenFrame, loadedFrame;
    Net().RewardedEvents.Hidden.Subscribe([&](const std::string& unit) {
        hiddenFrame.push_back(Time::FrameCount());
        Net().LoadRewarded(unit); // zero latency: still not within this delivery
    });
    // Subscribed after the first load has been delivered, so the only load counted is the one
    // started by the hidden handler.
    Net().RewardedEvents.Loaded.Subscribe(
        [&](const std::string&) { loadedFrame.push_back(Time::FrameCount()); });
    Net().ShowRewarded("R");
    RunSeconds(3);
    ASSERT_EQ(hiddenFrame.size(), 1u);
    ASSERT_EQ(loadedFrame.size(), 1u);
    // Equal frames would mean the load was delivered within the same pass as the hidden event; a
    // larger gap would mean it was held back too long.
    EXPECT_EQ(loadedFrame[0], hiddenFrame[0] + 1);
}

TEST_F(AdSequenceTest, ReadyTurnsFalseWhenAShowStartsAndLoadsDuringItAreIgnored) {
    Net().Initialize();
    Net().LoadRewarded("R");
    Net().LoadRewarded("R"); // while loading: nothing
    RunSeconds(0.1);
    Net().LoadRewarded("R"); // while ready: nothing
    RunSeconds(0.1);
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded"}));
    ASSERT_TRUE(Net().IsRewardedReady("R"));
    Net().ShowRewarded("R");
    // Readiness drops inside the call itself, a frame before the displayed event. Code that polls
    // it cannot show the same ad twice.
    EXPECT_FALSE(Net().IsRewardedReady("R"));
    Frame();
    Net().LoadRewarded("R");     // while showing: nothing
    Net().ShowInterstitial("I"); // one full-screen ad at a time
    RunSeconds(3);
    // "I" was never loaded, yet it fails with -23 and not with the -24 of an unloaded unit, so an
    // ad already on screen takes precedence over the missing load.
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded", "rewarded.displayed",
                             "interstitial.display-failed -23", "rewarded.reward", "rewarded.hidden"}));
    EXPECT_FALSE(Net().IsRewardedReady("R"));
    Net().LoadRewarded("R");
    Frame();
    EXPECT_EQ(Events.back(), "rewarded.loaded");
}

TEST_F(AdSequenceTest, AShowAfterADisplayFailureRewardsAndHidesOnce) {
    Use(With([](AdProfile& p) { p.DisplayFailureRate = 1; }));
    Net().Initialize();
    Net().LoadRewarded("R");
    Frame();
    Net().ShowRewarded("R");
    Frame();
    // Only the profile is swapped; the network stays started and the recorder subscribed. The
    // second show works only if the failed one gave up its place as the single full-screen ad.
    Net().SetProfile(Quiet());
    Net().LoadRewarded("R");
    Frame();
    Net().ShowRewarded("R");
    RunSeconds(3);
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded", "rewarded.display-failed -5",
                             "rewarded.loaded", "rewarded.displayed", "rewarded.reward", "rewarded.hidden"}));
}

TEST_F(AdSequenceTest, ShowingAnUnloadedUnitOrLoadingBeforeStartFails) {
    Net().ShowRewarded("R");
    Net().LoadInterstitial("I");
    Frame();
    // Both mistakes come back as events on the next frame, in call order, and neither call throws:
    // -24 for a show with nothing loaded, -1 for a load before the start.
    EXPECT_EQ(Events, (Lines{"rewarded.display-failed -24", "interstitial.load-failed -1"}));
}

TEST_F(AdSequenceTest, EveryStartReportsOnceWithTheConsentStateAlsoAfterAReload) {
    Net().Initialize();
    Frame();
    // The second frame would expose a start that is reported again on each frame.
    Frame();
    EXPECT_EQ(Events, (Lines{"init unknown"}));
    Net().SetHasUserConsent(true);
    // A reloaded scene builds its services anew, starts again and subscribes after the call.
    Net().Initialize();
    std::vector<ConsentState> reloaded;
    // Subscribing after the call still works because the report is held until the next frame. The
    // earlier recorder stays subscribed and hears it too.
    Net().Initialized.Subscribe([&](const SdkConfiguration& c) { reloaded.push_back(c.Consent); });
    Frame();
    EXPECT_EQ(Events, (Lines{"init unknown", "init granted"}));
    EXPECT_EQ(reloaded, (std::vector<ConsentState>{ConsentState::Granted}));
    EXPECT_TRUE(Net().IsInitialized());
}

// --- In a window: the player closes the overlay. ---

class AdOverlayTest : public AdNetworkFixture {
protected:
    void ShowRewardedInWindow() {
        Use(Quiet(), /*simulateViewer=*/false);
        Net().Initialize();
        Net().LoadRewarded("R");
        Frame();
        Net().ShowRewarded("R", "shop");
        Frame();
        // The start, load and display lines are dropped, so the tests list only what happens once
        // the ad is on screen.
        Events.clear();
    }
};

TEST_F(AdOverlayTest, CountsDownOnRealTimeAndWaitsForTheCloseButton) {
    ShowRewardedInWindow();
    const AdOverlay& overlay = Net().Overlay();
    ASSERT_TRUE(overlay.IsShowing());
    EXPECT_EQ(overlay.Unit(), "R");
    EXPECT_EQ(overlay.Format(), AdFormat::Rewarded);
    Time::SetTimeScale(0);
    RunSeconds(1);
    // One second of the two is left. The tolerance of 0.02 is a little more than one frame of
    // about 0.0167 seconds.
    EXPECT_NEAR(overlay.SecondsLeft(), 1.0f, 0.02f);
    RunSeconds(5);
    EXPECT_EQ(overlay.SecondsLeft(), 0.0f);
    EXPECT_TRUE(overlay.IsShowing());
    EXPECT_EQ(Events, (Lines{"rewarded.reward"})); // earned; the ad stays until closed
    Net().Overlay().Close();
    // The overlay is gone as soon as Close returns, while the hidden event still waits for the
    // next frame.
    EXPECT_FALSE(overlay.IsShowing());
    Frame();
    EXPECT_EQ(Events, (Lines{"rewarded.reward", "rewarded.hidden"}));
}

TEST_F(AdOverlayTest, ClosingEarlyGrantsNoReward) {
    ShowRewardedInWindow();
    RunSeconds(1);
    Net().Overlay().Click();
    Net().Overlay().Close();
    // Runs well past the moment the ad would have ended, so a reward that was only delayed would
    // show up.
    RunSeconds(3);
    EXPECT_EQ(Events, (Lines{"rewarded.clicked", "rewarded.hidden"}));
    Net().Overlay().Close(); // nothing showing: nothing happens
    Frame();
    EXPECT_EQ(Events.size(), 2u);
}

TEST_F(AdOverlayTest, AHeadlessViewerClosesEarlyBeforeTheEndEvenInOneLongFrame) {
    Use(With([](AdProfile& p) { p.EarlyCloseRate = 1; }));
    Net().Initialize();
    Net().LoadRewarded("R");
    Frame();
    Net().ShowRewarded("R");
    Frame();
    // A second loop drives the same network, which allows one 10-second frame over a two-second
    // ad. Both the early close and the end fall due in it, and the close must win, so no reward is
    // given.
    FrameLoop longFrame;
    longFrame.AddSystem(&Net());
    longFrame.RunFrame(10.0); // past the early close and the end at once
    // A frame of zero length delivers what the long one queued without moving time on.
    longFrame.RunFrame(0.0);
    EXPECT_EQ(Events, (Lines{"init unknown", "rewarded.loaded", "rewarded.displayed", "rewarded.hidden"}));
}

// --- Banners. ---

TEST_F(AdSequenceTest, ABannerLoadsShowsHidesAndReportsClicks) {
    Use(Quiet(), /*simulateViewer=*/false);
    Net().Initialize();
    Net().CreateBanner("B", BannerPosition::BottomCenter);
    Net().SetBannerBackgroundColor("B", Color(0, 0, 0, 1));
    Net().ShowBanner("B");
    Frame();
    // The pointer is kept across later frames and read again after HideBanner, so the view must
    // stay in place and reflect changes.
    const BannerView* view = Net().Banner("B");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Loaded);
    EXPECT_TRUE(view->Visible);
    EXPECT_EQ(view->Position, BannerPosition::BottomCenter);
    EXPECT_EQ(view->BackgroundColor, Color(0, 0, 0, 1));
    Net().ClickBanner("B");
    Frame();
    Net().HideBanner("B");
    Net().ClickBanner("B"); // hidden banners take no clicks
    Frame();
    EXPECT_FALSE(view->Visible);
    EXPECT_EQ(Events, (Lines{"init unknown", "banner.loaded", "banner.clicked"}));
    EXPECT_EQ(Net().Banner("none"), nullptr);
}

TEST_F(AdSequenceTest, AFailedBannerIsRetriedByTheNetwork) {
    Use(With([](AdProfile& p) { p.FillRate = 0; }));
    Net().Initialize();
    Net().CreateBanner("B", BannerPosition::BottomCenter);
    RunSeconds(AdNetwork::BannerRetrySeconds - 1);
    EXPECT_EQ(Events, (Lines{"init unknown", "banner.load-failed 204"}));
    // The total is now one second past BannerRetrySeconds, which leaves room for exactly one more
    // failure.
    RunSeconds(2);
    EXPECT_EQ(Events, (Lines{"init unknown", "banner.load-failed 204", "banner.load-failed 204"}));
}

TEST_F(AdSequenceTest, AHeadlessViewerClicksBannersAtTheClickRate) {
    Use(With([](AdProfile& p) { p.ClickRate = 1; }));
    Net().Initialize();
    Net().CreateBanner("B", BannerPosition::BottomCenter);
    Net().ShowBanner("B");
    // With a click rate of 1 the viewer clicks once within an ad's length, not once per frame; a
    // repeat would add a line.
    RunSeconds(Net().Profile().AdLength + 0.1);
    EXPECT_EQ(Events, (Lines{"init unknown", "banner.loaded", "banner.clicked"}));
}

// --- The seeded random source. ---

TEST_F(AdSequenceTest, TheSameAdSeedGivesTheSameSessionAndAnotherSeedAnother) {
    Lines first = FlakySession(11);
    Lines again = FlakySession(11);
    // Equal logs for one seed would also come from a network that ignores it, so a different seed
    // has to give a different session.
    Lines other = FlakySession(12);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The flaky profile really mixes outcomes.
    for (const char* line : {"rewarded.loaded", "rewarded.load-failed 204", "rewarded.hidden"})
        EXPECT_NE(std::find(first.begin(), first.end(), line), first.end()) << line;
}

} // namespace
} // namespace engine::platform::test
