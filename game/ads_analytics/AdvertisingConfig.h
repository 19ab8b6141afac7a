#pragma once
// AdvertisingConfig: the ad network's settings as authored in content (config/AdvertisingConfig):
// the SDK key, the unit id of each of the three units, the master switch and one switch per unit,
// the debugger switch and the interstitial cool-down. A unit is in use when IsEnable and its own
// switch are both set. The iOS unit ids are kept but not read. Owned by the content store.
#include <string>

#include "engine/content/Asset.h"
#include "game/ads_analytics/InterstitialConfig.h"

namespace game {

class AdvertisingConfig : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<AdvertisingConfig>& t);

    std::string AppKey;
    std::string AndroidKeyRewarded;
    std::string AndroidKeyInterstitial;
    std::string AndroidKeyBanner;
    std::string IosKeyRewarded;
    std::string IosKeyInterstitial;
    std::string IosKeyBanner;
    // Shows the SDK's mediation debugger and switches its verbose logging on as the ads start.
    bool IsDebug = false;
    bool IsEnable = false;
    bool IsUseReward = false;
    bool IsUseInterstitial = false;
    bool IsUseBanner = false;
    game::InterstitialConfig InterstitialConfig;
};

} // namespace game
