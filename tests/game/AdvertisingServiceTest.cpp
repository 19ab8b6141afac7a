// The advertising service on the real ad network with the real consent pop-up: the start-up call
// order and the consent gate, a later run, the switches, and Dispose.
#include <gtest/gtest.h>

#include <memory>

#include "AdsFixture.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads_analytics/AdvertisingConfig.h"
#include "game/ads_analytics/AdvertisingService.h"
#include "game/ui/GDPRPopUp.h"

namespace adstest {
namespace {

// Each test sets the switches in Config or the stored consent first, then calls Start and steps
// the frames by hand. What the service did is read back from the network's log trace, the
// analytics lines and the live pop-ups.
class Service : public UiFixture {
protected:
    Service() {
        Compose();
        // Config is the fixture's own copy, so a test can change a switch without touching the
        // content. It has to do so before Start.
        Config = Content().LoadAsset<game::AdvertisingConfig>("config/AdvertisingConfig");
    }
    // Runs before the base fixtures tear down the scene and the network, so the service is
    // disposed while both still exist.
    ~Service() override { Stop(); }

    // The service as the container makes it, its loading step started.
    void Start() {
        // The level must be lowered before LoadAsync, which already writes the first two trace
        // lines before any frame has run.
        engine::Log::SetLevel(engine::LogLevel::Debug); // the network's trace
        _service = std::make_unique<game::AdvertisingService>(Config, Root, nullptr, &Analytics);
        Loading = _service->LoadAsync();
    }
    void Stop() {
        // Makes a second call harmless: tests that stop the service themselves still reach the
        // destructor's Stop.
        if (!_service) return;
        _service->Dispose();
        _service.reset();
    }
    game::AdvertisingService& Ads() { return *_service; }
    // The network's trace since `from`, without its prefix.
    Lines NetworkTrace(size_t from = 0) const {
        Lines out;
        const std::string prefix = "ad network: ";
        // `from` counts all log lines, not only the network's, so callers pass a LogLines.size()
        // taken earlier.
        for (size_t i = from; i < LogLines.size(); ++i)
            if (LogLines[i].rfind(prefix, 0) == 0) out.push_back(LogLines[i].substr(prefix.size()));
        return out;
    }
    game::GDPRPopUp* ConsentPopUp() {
        auto live = Live<game::GDPRPopUp>();
        return live.empty() ? nullptr : live.front();
    }
    std::string Unit(const std::string& id) const { return "'" + id + "'"; }

    game::AdvertisingConfig Config;
    engine::Task<> Loading;

private:
    // Empty before Start and after Stop, so Ads() may only be used between the two.
    std::unique_ptr<game::AdvertisingService> _service;
};

TEST_F(Service, TheFirstRunStartsTheNetworkThenWaitsForConsentThenStartsTheAds) {
    Start();
    EXPECT_EQ(NetworkTrace(), (Lines{"SDK key set", "initialising (profile 'quiet')"}));
    EXPECT_EQ(Net().SdkKey(), Config.AppKey);
    EXPECT_EQ(ConsentPopUp(), nullptr) << "the pop-up waits for the network's report";

    Frame();
    EXPECT_EQ(NetworkTrace().back(), "initialised");
    game::GDPRPopUp* popUp = ConsentPopUp();
    ASSERT_NE(popUp, nullptr) << "the report shows the consent pop-up";
    EXPECT_EQ(popUp->GetComponent<engine::CanvasGroup>()->Alpha, 1.0f);
    RunSeconds(30);
    EXPECT_FALSE(Loading.IsDone()) << "no time limit: loading waits for the player";
    EXPECT_FALSE(engine::Prefs::HasKey(game::AdvertisingService::GDPRPAccept));
    EXPECT_EQ(Net().Consent(), engine::platform::ConsentState::Unknown);

    // Marks the end of the log, so that the next trace holds only what the accept button set off.
    const size_t before = LogLines.size();
    ASSERT_EQ(Press("ConsentAcceptButton"), "");
    EXPECT_EQ(engine::Prefs::GetInt(game::AdvertisingService::GDPRPAccept, 0), 1);
    // Reading the key as a string must give the fallback back, which shows that the value was not
    // stored as text.
    EXPECT_EQ(engine::Prefs::GetString(game::AdvertisingService::GDPRPAccept, "(not a string)"),
              "(not a string)")
        << "stored as an int";
    // The order matters: the consent reaches the network before any ad unit starts to load.
    EXPECT_EQ(
        NetworkTrace(before),
        (Lines{"user consent granted", "interstitial " + Unit(Config.AndroidKeyInterstitial) + " loading",
               "banner " + Unit(Config.AndroidKeyBanner) + " created at the bottom centre",
               "banner " + Unit(Config.AndroidKeyBanner) + " background colour set",
               "banner " + Unit(Config.AndroidKeyBanner) + " shown",
               "rewarded " + Unit(Config.AndroidKeyRewarded) + " loading"}));
    EXPECT_EQ(Net().Banner(Config.AndroidKeyBanner)->BackgroundColor, engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(Loading.IsDone());
    Frame();
    EXPECT_TRUE(Loading.IsCompletedSuccessfully()) << "the loading step completes one frame later";
    // Gives the pop-up's closing animation time to finish; it stays in the scene until then.
    RunSeconds(1);
    EXPECT_EQ(ConsentPopUp(), nullptr) << "hidden: it scaled out and removed itself";
    EXPECT_EQ(Written("video_ads_available ad_type=banner"),
              (Lines{Available("banner", "default", "loaded")}));
}

TEST_F(Service, ALaterRunStartsTheAdsWithoutThePopUpOrAConsentCall) {
    // Stands for an earlier run in which the player accepted.
    engine::Prefs::SetInt(game::AdvertisingService::GDPRPAccept, 1);
    Start();
    EXPECT_FALSE(Loading.IsDone());
    Frame(); // the report: the ads start at once
    EXPECT_EQ(ConsentPopUp(), nullptr);
    // Entries 0 to 2 are the key, the start and the report. A consent call would take index 3, so
    // finding the interstitial there shows that none was made.
    EXPECT_EQ(NetworkTrace()[3], "interstitial " + Unit(Config.AndroidKeyInterstitial) + " loading");
    EXPECT_EQ(Net().Consent(), engine::platform::ConsentState::Unknown)
        << "the consent is passed only when given";
    Frame();
    EXPECT_TRUE(Loading.IsCompletedSuccessfully());
}

TEST_F(Service, WithTheMasterSwitchOffThePopUpStillGatesLoadingAndNoUnitCallsTheNetwork) {
    Config.IsEnable = false;
    Start();
    Frame();
    ASSERT_NE(ConsentPopUp(), nullptr);
    const size_t before = LogLines.size();
    ASSERT_EQ(Press("ConsentAcceptButton"), "");
    Frame();
    EXPECT_TRUE(Loading.IsCompletedSuccessfully());
    EXPECT_EQ(NetworkTrace(before), (Lines{"user consent granted"}));
    EXPECT_FALSE(Ads().Interstitial().IsCanShow());
    EXPECT_FALSE(Ads().Rewarded().CanShow());
    // A show that is switched off must still be recorded as not_available, but must not reach the
    // network.
    Ads().Interstitial().Show("interstitial.mine.defused", "mine_defused");
    RunSeconds(2);
    EXPECT_EQ(NetworkTrace(before), (Lines{"user consent granted"})) << "nothing loads, nothing shows";
    EXPECT_EQ(Written("video_ads"),
              (Lines{Available("interstitial.mine.defused", "mine_defused", "not_available")}));
}

TEST_F(Service, WithTheBannerSwitchedOffTheOtherUnitsStillWork) {
    Config.IsUseBanner = false;
    engine::Prefs::SetInt(game::AdvertisingService::GDPRPAccept, 1);
    Start();
    // The first frame brings the network's report; the others let the loads finish, which take no
    // time in the quiet profile.
    Frames(3);
    EXPECT_EQ(Net().Banner(Config.AndroidKeyBanner), nullptr) << "no banner is made";
    EXPECT_TRUE(Ads().Interstitial().IsCanShow());
    EXPECT_TRUE(Ads().Rewarded().CanShow());
    EXPECT_FALSE(Ads().Banner().IsLoaded());
    EXPECT_FALSE(Ads().Banner().IsShown());
}

TEST_F(Service, TheDebuggerOpensWhenTheAdsStartNotBefore) {
    Config.IsDebug = true;
    Start();
    Frame();
    EXPECT_FALSE(Net().IsMediationDebuggerShown()) << "not while consent is pending";
    EXPECT_FALSE(Net().IsVerboseLogging());
    ASSERT_EQ(Press("ConsentAcceptButton"), "");
    EXPECT_TRUE(Net().IsMediationDebuggerShown());
    EXPECT_TRUE(Net().IsVerboseLogging());
}

TEST_F(Service, AfterDisposeNoNetworkEventReachesTheServiceOrItsUnits) {
    Start();
    Frame();
    ASSERT_EQ(Press("ConsentAcceptButton"), "");
    RunSeconds(1); // the pop-up is gone
    ASSERT_EQ(ConsentPopUp(), nullptr);
    // The ad lasts 1 s, so it is still on screen when the service is disposed two frames later.
    // Its reward and hidden events are then still to come.
    Ads().Rewarded().Show("rewarded.get.skin", "skin_shop"); // its handlers are attached now
    Frames(2);
    const Lines before = Written();
    // Called directly rather than through Stop, so the handler counts are read while the service
    // object still exists. Stop disposes it a second time further down, which Dispose has to
    // tolerate.
    Ads().Dispose(); // as the container disposes it when a scene reload ends it
    const auto& n = Net();
    for (size_t count : {n.Initialized.HandlerCount(), n.BannerAdEvents.Loaded.HandlerCount(),
                         n.BannerAdEvents.LoadFailed.HandlerCount(), n.BannerAdEvents.Clicked.HandlerCount()})
        EXPECT_EQ(count, 0u) << "the start-up's and the banner's handlers go too";
    for (const auto* events : {&n.InterstitialEvents, &n.RewardedEvents})
        for (size_t count : {events->Loaded.HandlerCount(), events->LoadFailed.HandlerCount(),
                             events->Displayed.HandlerCount(), events->DisplayFailed.HandlerCount(),
                             events->Clicked.HandlerCount(), events->RewardReceived.HandlerCount(),
                             events->Hidden.HandlerCount()})
            EXPECT_EQ(count, 0u);
    Stop();

    // Sets off each kind of event again: the start-up report, a banner click and an interstitial
    // load. The service is gone by now, so a handler left behind would act on a destroyed object.
    Net().Initialize(); // a new start-up's report
    Net().ClickBanner(Config.AndroidKeyBanner);
    Net().LoadInterstitial(Config.AndroidKeyInterstitial);
    RunSeconds(3); // the rewarded ad runs out: reward and hidden go nowhere
    EXPECT_EQ(Written(), before) << "nothing reported by a freed unit";
    EXPECT_EQ(ConsentPopUp(), nullptr) << "no pop-up from a freed service";
}

TEST_F(Service, ANewServiceReusesTheNetworksBannerAndReportsEachClickOnce) {
    engine::Prefs::SetInt(game::AdvertisingService::GDPRPAccept, 1);
    Start();
    Frames(3);
    // The network is not reset between the two services, so the second one meets a banner that
    // already exists.
    Stop();
    Start(); // the scene reloaded: the network still holds the banner
    Frames(3);
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();
    EXPECT_TRUE(Net().Banner(Config.AndroidKeyBanner)->Visible);
    Net().ClickBanner(Config.AndroidKeyBanner);
    Frames(2);
    EXPECT_EQ(Written("video_ads_available ad_type=banner"),
              (Lines{Available("banner", "default", "loaded")}))
        << "loaded once, in the first run";
    // A handler left over from the first service would write this line twice for the one click.
    EXPECT_EQ(Written("video_ads_watch ad_type=banner"), (Lines{Watch("banner", "default", "clicked")}));
}

} // namespace
} // namespace adstest
