/*
 * Brings advertising up in stages. The constructor builds the three ad units, and LoadAsync starts
 * the SDK and waits. The SDK's report leads straight to loading the ads if consent is stored, or
 * else through a consent pop-up. Both paths end in InitializeAds, whose flag releases LoadAsync.
 */
#include "game/ads_analytics/AdvertisingService.h"

#include "engine/platform/AdNetwork.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Required.h"

namespace game {
namespace {
engine::platform::AdNetwork& Network() {
    return engine::platform::AdNetwork::Instance();
}
} // namespace

// uiRoot is dereferenced in the initializer list, so it must not be null.
AdvertisingService::AdvertisingService(AdvertisingConfig& config, IUiRoot* uiRoot, IGameEngine* gameEngine,
                                       IAnalyticsService* analyticsService)
    : _config(&config), _popUps(&Required(uiRoot->PopUps(), "AdvertisingService", "_uiRoot.PopUps")),
      _gameEngine(gameEngine), _analyticsService(analyticsService) {
    // The master switch overrides the others: with IsEnable false and IsUseBanner true the banner
    // gets false. A unit that is off is still built, so later calls need no null checks.
    const bool enabled = config.IsEnable;
    _banner =
        std::make_unique<BannerAd>(enabled && config.IsUseBanner, config.AndroidKeyBanner, analyticsService);
    // Built before the interstitial, which is handed its raw pointer.
    _reward = std::make_unique<RewardedAd>(enabled && config.IsUseReward, config.AndroidKeyRewarded,
                                           analyticsService);
    _interstitial =
        std::make_unique<InterstitialAd>(enabled && config.IsUseInterstitial, config.AndroidKeyInterstitial,
                                         config.InterstitialConfig, _reward.get(), analyticsService);
}

AdvertisingService::~AdvertisingService() {
    // Dispose calls into all three units, so it has to run before they are freed.
    Dispose();
    // The interstitial listens to the rewarded unit: it goes first.
    _interstitial.reset();
    _reward.reset();
    _banner.reset();
}

engine::Task<> AdvertisingService::LoadAsync() {
    auto& network = Network();
    network.SetSdkKey(_config->AppKey);
    network.Initialize();
    // The report comes on a later frame, so attaching after the call misses nothing.
    network.Initialized.Add(this, &AdvertisingService::OnSdkInitialized);
    // There is no timeout: while the consent pop-up is unanswered, this keeps waiting.
    while (!_isInitialized)
        co_await engine::NextFrame();
}

void AdvertisingService::OnSdkInitialized(const engine::platform::SdkConfiguration&) {
    // With nothing stored the default 0 applies, and the player is asked.
    if (engine::Prefs::GetInt(GDPRPAccept, 0) == 1) {
        InitializeAds();
    } else {
        ShowConsentPopUp();
    }
}

void AdvertisingService::ShowConsentPopUp() {
    _gdprpPopup = _popUps->GetGDPR();
    _gdprpPopup->Show();
    _gdprpPopup->Accepted().Add(this, &AdvertisingService::OnConsentAccepted);
}

void AdvertisingService::OnConsentAccepted() {
    engine::Prefs::SetInt(GDPRPAccept, 1);
    Network().SetHasUserConsent(true);
    _gdprpPopup->Hide();
    _gdprpPopup->Accepted().Remove(this, &AdvertisingService::OnConsentAccepted);
    // Cleared last, since hiding and detaching need the pointer; null then tells Dispose there is
    // nothing to detach.
    _gdprpPopup = nullptr;
    InitializeAds();
}

void AdvertisingService::InitializeAds() {
    // Logging is switched on first so that it covers the load requests.
    if (_config->IsDebug) {
        Network().ShowMediationDebugger();
        Network().SetVerboseLogging(true);
    }
    _interstitial->Load();
    _banner->Load();
    _reward->Load();
    // Set once the loads are requested; no ad is awaited here.
    _isInitialized = true;
}

void AdvertisingService::Dispose() {
    // A pop-up still up goes with the scene; its handler goes first.
    if (_gdprpPopup) _gdprpPopup->Accepted().Remove(this, &AdvertisingService::OnConsentAccepted);
    _gdprpPopup = nullptr;
    // The units are disposed but not freed, so a second call still finds them.
    _reward->Dispose();
    _interstitial->Dispose();
    _banner->Dispose();
    // Removing a handler that is not there does nothing: Dispose may run twice.
    Network().Initialized.Remove(this, &AdvertisingService::OnSdkInitialized);
}

} // namespace game
