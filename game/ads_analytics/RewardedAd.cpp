/*
 * Plays a rewarded ad on request and passes its outcome to callers and analytics. Show checks
 * readiness, stores the type and placement, starts the ad and then attaches the network handlers.
 * From there events drive it: a reward raises Watched, and hiding reports the result, raises
 * Hidden, loads the next ad and detaches. If the show call throws, RaiseHiddenNextFrame supplies
 * the ending instead.
 */
#include "game/ads_analytics/RewardedAd.h"

#include "engine/loop/Time.h"
#include "engine/platform/AdNetwork.h"
#include "game/ads_analytics/AdHandlers.h"

namespace game {
namespace {
engine::platform::AdNetwork& Network() {
    return engine::platform::AdNetwork::Instance();
}
} // namespace

RewardedAd::RewardedAd(bool isUse, std::string key, IAnalyticsService* analyticsService)
    : _key(std::move(key)), _analyticsService(analyticsService), _isUse(isUse),
      _rewardedRetry([this] { Load(); }) {
}

RewardedAd::~RewardedAd() {
    Dispose();
}

void RewardedAd::Dispose() {
    Detach();
}

// The use flag is tested first, so a unit not in use never queries the network.
bool RewardedAd::CanShow() {
    return _isUse && IsLoaded();
}

// A negative answer also requests a load, so callers that keep asking CanShow bring the next ad
// closer.
bool RewardedAd::IsLoaded() {
    if (Network().IsRewardedReady(_key)) return true;
    Load();
    return false;
}

void RewardedAd::Load() {
    if (_isUse) Network().LoadRewarded(_key);
}

void RewardedAd::Show(const std::string& typeAd, const std::string& placement) {
    if (!(_isUse && IsLoaded())) {
        _analyticsService->SendVideoAdsAvailable(typeAd, placement, "not_available");
        return;
    }
    _analyticsService->SendVideoAdsAvailable(typeAd, placement, "success");
    _typeAd = typeAd;
    _placement = placement;
    // Clears the result of the previous show so that it cannot appear in this one's report.
    _watchResult.clear();
    try {
        Network().ShowRewarded(_key);
        _analyticsService->SendVideoAdsStarted(typeAd, placement, "start");
        Attach();
    } catch (const std::exception&) {
        engine::Time::SetTimeScale(1.0f);
        _analyticsService->SendVideoAdsWatch(typeAd, placement, "GRAND_FAIL_ADS_SHOW_EXCEPTION");
        // The caller subscribes after Show returns: the end of this show reaches it next frame.
        engine::TaskOwnerScope owner(engine::TaskOwner::ForToken(_lifetime, typeid(RewardedAd)));
        RaiseHiddenNextFrame().Forget();
    }
}

engine::Task<> RewardedAd::RaiseHiddenNextFrame() {
    co_await engine::NextFrame();
    _hidden.Raise();
}

void RewardedAd::Attach() {
    // The handlers may still be attached from a show that failed to display, since that path does
    // not detach; the flag prevents connecting them twice.
    if (!_attached) SetAttached(true);
}

void RewardedAd::Detach() {
    if (_attached) SetAttached(false);
}

void RewardedAd::SetAttached(bool connect) {
    auto& events = Network().RewardedEvents;
    Connect(events.Displayed, this, &RewardedAd::OnDisplayed, connect);
    Connect(events.Loaded, this, &RewardedAd::OnLoaded, connect);
    Connect(events.LoadFailed, this, &RewardedAd::OnLoadFailed, connect);
    Connect(events.DisplayFailed, this, &RewardedAd::OnDisplayFailed, connect);
    Connect(events.Hidden, this, &RewardedAd::OnHidden, connect);
    Connect(events.RewardReceived, this, &RewardedAd::OnRewardReceived, connect);
    Connect(events.Clicked, this, &RewardedAd::OnClicked, connect);
    _attached = connect;
}

void RewardedAd::OnDisplayed(const std::string&) {
    engine::Time::SetTimeScale(0.0f);
}

void RewardedAd::OnClicked(const std::string&) {
    // The last event decides the reported word: a click after the reward replaces "watched", and a
    // reward after a click replaces "clicked". Neither changes whether Watched was raised.
    _watchResult = "clicked";
}

void RewardedAd::OnRewardReceived(const std::string&, const engine::platform::AdReward&) {
    _watchResult = "watched";
    // Passes the placement stored by Show, as the network's event does not supply it.
    _watched.Raise(_placement);
}

void RewardedAd::OnHidden(const std::string&) {
    _analyticsService->SendVideoAdsWatch(_typeAd, _placement, _watchResult);
    // Time runs again before Hidden is raised, so callers' handlers do not start in a paused game.
    engine::Time::SetTimeScale(1.0f);
    // Before the handlers go: no caller starts a new rewarded show from its Hidden handler.
    _hidden.Raise();
    Load();
    Detach();
}

void RewardedAd::OnDisplayFailed(const std::string&, const engine::platform::AdError&) {
    engine::Time::SetTimeScale(1.0f);
    _analyticsService->SendVideoAdsWatch(_typeAd, _placement, "fail");
    // The show never started, but it has ended: callers read this as a dismissal.
    _hidden.Raise();
    Load();
}

void RewardedAd::OnLoadFailed(const std::string&, const engine::platform::AdError&) {
    engine::Time::SetTimeScale(1.0f);
    // The back-off reloads through the callback given to it in the constructor, which calls Load.
    _rewardedRetry.OnLoadFailed();
}

void RewardedAd::OnLoaded(const std::string&) {
    _rewardedRetry.OnLoaded();
}

} // namespace game
