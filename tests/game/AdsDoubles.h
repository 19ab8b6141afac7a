#pragma once
// An advertising service for the tests of what may show an interstitial (squads, mines): it
// records each show as "type|placement" and answers IsCanShow as told; the other units are not
// reached.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads_analytics/IAdvertisingService.h"

namespace combat_test {

class FakeInterstitial : public game::IInterstitialAd {
public:
    bool CanShow = true;
    std::vector<std::string> Shown;
    bool IsCanShow() override { return CanShow; }
    void Show(const std::string& type, const std::string& placement) override {
        Shown.push_back(type + "|" + placement);
    }
};

class FakeAds : public game::IAdvertisingService {
public:
    FakeInterstitial Ad;
    engine::Task<> LoadAsync() override { co_return; }
    game::IInterstitialAd& Interstitial() override { return Ad; }
    game::IRewardedAd& Rewarded() override { throw std::logic_error("not used"); }
    game::IBannerAd& Banner() override { throw std::logic_error("not used"); }
};

} // namespace combat_test
