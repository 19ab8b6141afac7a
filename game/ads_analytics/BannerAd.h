#pragma once
// BannerAd: the game's one banner, made when the ads start and kept on screen for the rest of
// the run at the bottom centre, on an opaque black background. Its load results ("loaded",
// "fail") and clicks are reported to analytics; reloading a failed banner is the network's.
//
// The network outlives the scene and keeps its banners: after a scene reload the unit finds the
// banner for its unit id already made, so it only sets the colour and shows it again (the network
// would warn about a second create). Dispose removes its three handlers, so each load or click is
// reported once, by the live unit only.
#include <string>

#include "engine/platform/AdTypes.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/ads_analytics/IBannerAd.h"

namespace game {

class BannerAd : public IBannerAd {
public:
    BannerAd(bool isUse, std::string key, IAnalyticsService* analyticsService);
    ~BannerAd() override;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    bool IsLoaded() const override { return _isLoaded; }
    bool IsShown() const override { return _isShown; }
    // Once, when the ads start: creates (or finds) the banner, colours and shows it.
    void Load();
    void Dispose();

private:
    // Adds (or removes) the three network handlers.
    void Subscribe(bool connect);
    void OnClicked(const std::string& unitId);
    void OnLoaded(const std::string& unitId);
    void OnLoadFailed(const std::string& unitId, const engine::platform::AdError& error);

    IAnalyticsService* _analyticsService;
    std::string _key;
    bool _isUse;
    bool _isLoaded = false;
    bool _isShown = false;
    bool _subscribed = false;
};

} // namespace game
