/*
 * Shows interstitials no closer together than the cool-down allows, and pauses the game under
 * them. Show makes the request and remembers its type and placement; the network's events then
 * finish the work by restoring time, reporting the outcome and loading the next ad. The rewarded
 * unit feeds in too, as each reward restarts the cool-down.
 */
#include "game/ads_analytics/InterstitialAd.h"

#include "engine/loop/Time.h"
#include "engine/platform/AdNetwork.h"
#include "game/ads_analytics/AdHandlers.h"

namespace game {
namespace {
engine::platform::AdNetwork& Network() {
    return engine::platform::AdNetwork::Instance();
}
} // namespace

InterstitialAd::InterstitialAd(bool isUse, std::string key, InterstitialConfig config, IRewardedAd* rewarded,
                               IAnalyticsService* analyticsService)
    : _analyticsService(analyticsService), _rewarded(rewarded), _config(config), _key(std::move(key)),
      _isUse(isUse), _interstitialRetry([this] { Load(); }) {
    Subscribe(true);
}

InterstitialAd::~InterstitialAd() {
    Dispose();
}

// Must run while the rewarded unit still exists, because Subscribe reaches its Watched event
// through the stored pointer. After that the flag makes the destructor's call do nothing.
void InterstitialAd::Dispose() {
    if (_subscribed) Subscribe(false);
}

void InterstitialAd::Subscribe(bool connect) {
    auto& events = Network().InterstitialEvents;
    Connect(events.Loaded, this, &InterstitialAd::OnLoaded, connect);
    Connect(events.LoadFailed, this, &InterstitialAd::OnLoadFailed, connect);
    Connect(events.DisplayFailed, this, &InterstitialAd::OnDisplayFailed, connect);
    Connect(events.Hidden, this, &InterstitialAd::OnHidden, connect);
    Connect(events.Displayed, this, &InterstitialAd::OnDisplayed, connect);
    Connect(events.Clicked, this, &InterstitialAd::OnClicked, connect);
    Connect(_rewarded->Watched(), this, &InterstitialAd::OnRewardedWatched, connect);
    _subscribed = connect;
}

bool InterstitialAd::IsCanShow() {
    if (!_isUse) return false;
    if (Network().IsInterstitialReady(_key))
        return engine::Time::GameTime() > _secondsToNextShownInterstitial;
    Load();
    return false;
}

void InterstitialAd::Load() {
    if (_isUse) Network().LoadInterstitial(_key);
}

// With a Delay of 30, a show at game time 100 blocks the next until the time is past 130; a reward
// at 110 moves that to 140.
void InterstitialAd::StartCoolDown() {
    _secondsToNextShownInterstitial = engine::Time::GameTime() + _config.Delay;
}

void InterstitialAd::Show(const std::string& typeAd, const std::string& placement) {
    // When no ad is ready, this check also asks for a load, so a refused show can still prepare a
    // later one.
    if (!IsCanShow()) {
        _analyticsService->SendVideoAdsAvailable(typeAd, placement, "not_available");
        return;
    }
    _analyticsService->SendVideoAdsAvailable(typeAd, placement, "success");
    StartCoolDown();
    // The network's events do not bring these strings back, so they are kept for the reports that
    // follow.
    _typeAd = typeAd;
    _placement = placement;
    _watch.clear();
    try {
        Network().ShowInterstitial(_key);
        _analyticsService->SendVideoAdsStarted(typeAd, placement, "started");
    } catch (const std::exception&) {
        // The cool-down stays started.
        engine::Time::SetTimeScale(1.0f);
        _analyticsService->SendVideoAdsWatch(typeAd, placement, "GRAND_FAIL_ADS_SHOW_EXCEPTION");
    }
}

void InterstitialAd::OnDisplayed(const std::string&) {
    engine::Time::SetTimeScale(0.0f);
}

void InterstitialAd::OnClicked(const std::string&) {
    _watch = "clicked";
}

void InterstitialAd::OnHidden(const std::string&) {
    engine::Time::SetTimeScale(1.0f);
    // A click recorded during the show wins over the plain "watched".
    if (_watch.empty()) _watch = "watched";
    _analyticsService->SendVideoAdsWatch(_typeAd, _placement, _watch);
    Load();
}

// Restores time and loads again, but leaves the cool-down that Show started.
void InterstitialAd::OnDisplayFailed(const std::string&, const engine::platform::AdError&) {
    engine::Time::SetTimeScale(1.0f);
    _analyticsService->SendVideoAdsStarted(_typeAd, _placement, "fail");
    Load();
}

void InterstitialAd::OnLoadFailed(const std::string&, const engine::platform::AdError&) {
    _interstitialRetry.OnLoadFailed();
}

void InterstitialAd::OnLoaded(const std::string&) {
    _interstitialRetry.OnLoaded();
}

void InterstitialAd::OnRewardedWatched(const std::string&) {
    StartCoolDown();
}

} // namespace game
