#pragma once
// InterstitialAd: the game's one interstitial unit over the ad network.
//
// IsCanShow: false when the unit is not in use; when the network has an ad ready, true once the
// game time (since the run started, scaled) is past the cool-down end; otherwise it asks for a
// load and answers false. Show reports every step to analytics with the caller's type and
// placement. The cool-down end (0 at construction, so the first interstitial may show at once)
// moves to now + Delay at every show and at every rewarded reward, whatever its placement. While
// the ad covers the screen the time scale is exactly 0; after every outcome it is exactly 1.
// Failed loads reload with the back-off of AdLoadBackOff; a display failure reloads at once.
//
// Lifetime: made and disposed by the advertising service; it subscribes to the network's
// interstitial events and to the rewarded unit's Watched at construction, and Dispose removes
// all seven handlers (the network outlives the scene). It must be disposed before it is freed.
#include <string>

#include "engine/platform/AdTypes.h"
#include "game/ads_analytics/AdLoadBackOff.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/ads_analytics/IInterstitialAd.h"
#include "game/ads_analytics/IRewardedAd.h"
#include "game/ads_analytics/InterstitialConfig.h"

namespace game {

class InterstitialAd : public IInterstitialAd {
public:
    InterstitialAd(bool isUse, std::string key, InterstitialConfig config, IRewardedAd* rewarded,
                   IAnalyticsService* analyticsService);
    ~InterstitialAd() override;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    bool IsCanShow() override;
    void Show(const std::string& typeAd, const std::string& placement) override;
    // Asks the network for an ad when in use.
    void Load();
    void Dispose();

    // Game time after which the next interstitial may show.
    double SecondsToNextShownInterstitial() const { return _secondsToNextShownInterstitial; }
    int RetryAttempt() const { return _interstitialRetry.RetryAttempt(); }

private:
    void OnLoaded(const std::string& unitId);
    void OnLoadFailed(const std::string& unitId, const engine::platform::AdError& error);
    void OnDisplayFailed(const std::string& unitId, const engine::platform::AdError& error);
    void OnHidden(const std::string& unitId);
    void OnDisplayed(const std::string& unitId);
    void OnClicked(const std::string& unitId);
    void OnRewardedWatched(const std::string& placement);
    void StartCoolDown();
    // Adds (or removes) the six network handlers and the rewarded unit's Watched handler.
    void Subscribe(bool connect);

    IAnalyticsService* _analyticsService;
    IRewardedAd* _rewarded;
    InterstitialConfig _config;
    std::string _key;
    bool _isUse;
    double _secondsToNextShownInterstitial = 0;
    AdLoadBackOff _interstitialRetry;
    std::string _placement;
    std::string _typeAd;
    std::string _watch;
    bool _subscribed = false;
};

} // namespace game
