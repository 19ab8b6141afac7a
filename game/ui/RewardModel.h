#pragma once
// RewardModel: the bridge between the reward and air-strike pop-ups and the rewarded unit. It
// answers each rewarded ad it started exactly once: Watched when the reward came for the
// placement it showed, Dismissed when the ad hid without it (closed early, failed to display, a
// show that failed) or when the reward came for another placement. It listens to the rewarded
// unit only from a started show to that show's Hidden, with one subscription at most.
#include <string>

#include "engine/core/Event.h"
#include "engine/di/Contracts.h"
#include "game/ads_analytics/IAdvertisingService.h"

namespace game {

class RewardModel {
public:
    using Contracts = engine::di::Contracts<>;
    using Inject = engine::di::Inject<IAdvertisingService*>;
    explicit RewardModel(IAdvertisingService* advertisingService) : _advertisingService(advertisingService) {}

    // Whether a rewarded ad is ready (asking starts a load when none is).
    bool IsRewardReady();
    // Shows a rewarded ad of this type for this placement and returns true, or false at once when
    // none is ready.
    bool TryShowRewarded(const std::string& typeAd, const std::string& placement);
    // Shows an interstitial "interstitial.rewarded.popup.close" for the placement when the
    // interstitial unit allows one; else nothing.
    void ShowInterstitialIfReady(const std::string& placement);

    engine::Event<> Watched;
    engine::Event<> Dismissed;

private:
    void OnRewardedWatched(const std::string& placement);
    void OnRewardedHidden();
    void Listen(bool listen);
    void Answer(engine::Event<>& answer);

    IAdvertisingService* _advertisingService;
    std::string _placement;
    bool _listening = false;
    bool _answered = true;
};

} // namespace game
