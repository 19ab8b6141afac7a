#include "game/ads_analytics/BannerAd.h"

#include "engine/platform/AdNetwork.h"
#include "game/ads_analytics/AdPlacements.h"

namespace game {
namespace {
engine::platform::AdNetwork& Network() {
    return engine::platform::AdNetwork::Instance();
}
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
    if (_subscribed) return;
    _subscribed = true;
    network.BannerAdEvents.Clicked.Add(this, &BannerAd::OnClicked);
    network.BannerAdEvents.Loaded.Add(this, &BannerAd::OnLoaded);
    network.BannerAdEvents.LoadFailed.Add(this, &BannerAd::OnLoadFailed);
}

void BannerAd::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    auto& events = Network().BannerAdEvents;
    events.Clicked.Remove(this, &BannerAd::OnClicked);
    events.Loaded.Remove(this, &BannerAd::OnLoaded);
    events.LoadFailed.Remove(this, &BannerAd::OnLoadFailed);
}

void BannerAd::OnLoaded(const std::string&) {
    _analyticsService->SendVideoAdsAvailable("banner", "default", "loaded");
}

void BannerAd::OnLoadFailed(const std::string&, const engine::platform::AdError&) {
    _analyticsService->SendVideoAdsAvailable("banner", "default", "fail");
}

void BannerAd::OnClicked(const std::string&) {
    _analyticsService->SendVideoAdsWatch("banner", "default", "clicked");
}

} // namespace game
