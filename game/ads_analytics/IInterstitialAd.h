#pragma once
#include <string>

namespace game {

// The interstitial unit as callers see it: ask IsCanShow (which may request a load), then Show
// with the caller's type and placement strings.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual bool IsCanShow() = 0;
    virtual void Show(const std::string& typeAd, const std::string& placement) = 0;
};

} // namespace game
