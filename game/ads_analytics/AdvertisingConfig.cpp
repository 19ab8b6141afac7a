/*
 * Ties the advertising settings to their field names in content.
 */
#include "game/ads_analytics/AdvertisingConfig.h"

namespace game {

// Each string must match the authored asset, so change the two together. No limits or load
// callback are attached, so the values are not checked here. InterstitialConfig is bound as one
// nested value, and its inner fields are not listed.
void AdvertisingConfig::Reflect(engine::TypeBuilder<AdvertisingConfig>& t) {
    t.Field("AppKey", &AdvertisingConfig::AppKey)
        .Field("AndroidKeyRewarded", &AdvertisingConfig::AndroidKeyRewarded)
        .Field("AndroidKeyInterstitial", &AdvertisingConfig::AndroidKeyInterstitial)
        .Field("AndroidKeyBanner", &AdvertisingConfig::AndroidKeyBanner)
        .Field("IosKeyRewarded", &AdvertisingConfig::IosKeyRewarded)
        .Field("IosKeyInterstitial", &AdvertisingConfig::IosKeyInterstitial)
        .Field("IosKeyBanner", &AdvertisingConfig::IosKeyBanner)
        .Field("IsDebug", &AdvertisingConfig::IsDebug)
        .Field("IsEnable", &AdvertisingConfig::IsEnable)
        .Field("IsUseReward", &AdvertisingConfig::IsUseReward)
        .Field("IsUseInterstitial", &AdvertisingConfig::IsUseInterstitial)
        .Field("IsUseBanner", &AdvertisingConfig::IsUseBanner)
        .Field("InterstitialConfig", &AdvertisingConfig::InterstitialConfig);
}

} // namespace game
