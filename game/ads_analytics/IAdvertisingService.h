#pragma once
#include <string>

#include "game/core/ILoadingOperation.h"

namespace game {

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual bool IsCanShow() const = 0;
    virtual void Show(const std::string& type, const std::string& placement) = 0;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool CanShow() const = 0;
    virtual void Show(const std::string& type, const std::string& placement) = 0;
};

// The ad facade. Its loading operation completes once the ad SDK has initialised and the
// consent pop-up was accepted.
class IAdvertisingService : public virtual ILoadingOperation {
public:
    virtual IInterstitialAd& Interstitial() = 0;
    virtual IRewardedAd& Rewarded() = 0;
};

} // namespace game
