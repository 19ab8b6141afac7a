/*
 * Shows a banner through the shared network object and turns its load and click events into
 * analytics reports. Construction only stores values; Load does the network work and attaches the
 * handlers. Dispose takes back the handlers alone and leaves the banner with the network.
 */
#include "game/ads_analytics/BannerAd.h"

#include "engine/platform/AdNetwork.h"
#include "game/ads_analytics/AdHandlers.h"
#include "game/ads_analytics/AdPlacements.h"

namespace game {
namespace {
engine::platform::AdNetwork& Network() {
    return engine::platform::AdNetwork::Instance();
}
using AdPlacements::Banner;
} // namespace

BannerAd::BannerAd(bool isUse, std::string key, IAnalyticsService* analyticsService)
    : _analyticsService(analyticsService), _key(std::move(key)), _isUse(isUse) {
}

BannerAd::~BannerAd() {
    Dispose();
}

void BannerAd::Load() {
    if (!_isUse) return;
    auto& network = Network();
    if (!network.Banner(_key)) network.CreateBanner(_key, engine::platform::BannerPosition::BottomCenter);
    network.SetBannerBackgroundColor(_key, engine::Color(0, 0, 0, 1));
    network.ShowBanner(_key);
    // The flag keeps the handlers attached once, however often Load runs.
    if (!_subscribed) Subscribe(true);
}

// A repeated call does nothing, as when the owner disposes the unit and the destructor follows.
void BannerAd::Dispose() {
    if (_subscribed) Subscribe(false);
}

void BannerAd::Subscribe(bool connect) {
    auto& events = Network().BannerAdEvents;
    Connect(events.Clicked, this, &BannerAd::OnClicked, connect);
    Connect(events.Loaded, this, &BannerAd::OnLoaded, connect);
    Connect(events.LoadFailed, this, &BannerAd::OnLoadFailed, connect);
    _subscribed = connect;
}

void BannerAd::OnLoaded(const std::string&) {
    _analyticsService->SendVideoAdsAvailable(Banner.Type, Banner.Placement, "loaded");
}

void BannerAd::OnLoadFailed(const std::string&, const engine::platform::AdError&) {
    _analyticsService->SendVideoAdsAvailable(Banner.Type, Banner.Placement, "fail");
}

void BannerAd::OnClicked(const std::string&) {
    _analyticsService->SendVideoAdsWatch(Banner.Type, Banner.Placement, "clicked");
}

} // namespace game
