#pragma once
// AdvertisingService: the game's one facade over the ad network, and the last step of the loading
// queue. It owns the banner, rewarded and interstitial units (built at construction from the
// configuration, with no network call) and hands them out for its whole life.
//
// LoadAsync sets the SDK key, starts the network and completes only once the ads are started,
// which needs the player's consent: when the network reports that it is initialised, consent
// stored in an earlier run ("GDPRPAccept" 1) starts the ads at once; otherwise the consent pop-up
// shows, and accepting it stores 1 under "GDPRPAccept", passes the consent to the network, hides
// the pop-up and starts the ads. The consent state the network reports does not change this. There
// is no time limit: without consent the game waits on the loading screen. Starting the ads: the
// debugger and verbose logging when IsDebug, then the interstitial, banner and rewarded loads
// (units not in use make no call); LoadAsync completes in the frame after.
//
// Lifetime: one per scene, made by the container. The network outlives the scene, so Dispose
// removes every handler the service and its units attached (the network's initialised handler and
// the banner's too): after a scene reload no network event reaches a freed service or unit.
#include <memory>
#include <string>

#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/platform/AdTypes.h"
#include "game/ads_analytics/AdvertisingConfig.h"
#include "game/ads_analytics/BannerAd.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/InterstitialAd.h"
#include "game/ads_analytics/RewardedAd.h"
#include "game/core/ICoroutineRunner.h"
#include "game/ui/IPopUps.h"
#include "game/ui/IUiRoot.h"

namespace game {

class AdvertisingService : public IAdvertisingService, public engine::di::IDisposable {
public:
    static inline const std::string GDPRPAccept = "GDPRPAccept";
    using Contracts = engine::di::Contracts<IAdvertisingService, ILoadingOperation, engine::di::IDisposable>;
    using Inject = engine::di::Inject<AdvertisingConfig&, IUiRoot*, IGameEngine*, IAnalyticsService*>;
    AdvertisingService(AdvertisingConfig& config, IUiRoot* uiRoot, IGameEngine* gameEngine,
                       IAnalyticsService* analyticsService);
    ~AdvertisingService() override;

    engine::Task<> LoadAsync() override;
    IInterstitialAd& Interstitial() override { return *_interstitial; }
    IRewardedAd& Rewarded() override { return *_reward; }
    IBannerAd& Banner() override { return *_banner; }
    void Dispose() override;

    bool IsInitialized() const { return _isInitialized; }

private:
    void OnSdkInitialized(const engine::platform::SdkConfiguration& configuration);
    void ShowConsentPopUp();
    void OnConsentAccepted();
    void InitializeAds();

    const AdvertisingConfig* _config;
    IPopUps* _popUps;
    IGameEngine* _gameEngine;
    IAnalyticsService* _analyticsService;
    IGDPRPopUp* _gdprpPopup = nullptr;
    std::unique_ptr<InterstitialAd> _interstitial;
    std::unique_ptr<RewardedAd> _reward;
    std::unique_ptr<BannerAd> _banner;
    bool _isInitialized = false;
};

} // namespace game
