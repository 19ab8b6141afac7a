#pragma once
#include "game/ads_analytics/IBannerAd.h"
#include "game/ads_analytics/IInterstitialAd.h"
#include "game/ads_analytics/IRewardedAd.h"
#include "game/core/ILoadingOperation.h"

namespace game {

// The ad facade. Its loading operation completes once the ad SDK has initialised and the
// consent pop-up was accepted (in this run or an earlier one). The three units are the same
// objects for the life of the service; callers ask the service for one on every use.
class IAdvertisingService : public virtual ILoadingOperation {
public:
    virtual IInterstitialAd& Interstitial() = 0;
    virtual IRewardedAd& Rewarded() = 0;
    virtual IBannerAd& Banner() = 0;
};

} // namespace game
