/*
 * Holds one manager as the shared instance and drives its banner through the ad network.
 */
#include "game/ads_analytics/AdsManager.h"

#include "engine/platform/AdNetwork.h"

namespace Pelmar {

void AdsManager::OnWake() {
    // A later manager does not displace one still held.
    if (!_instance) _instance = this;
}

void AdsManager::ToggleBanner(bool show, engine::platform::BannerPosition position) {
    auto& network = engine::platform::AdNetwork::Instance();
    if (!show) {
        if (network.Banner(_bannerUnitId)) network.HideBanner(_bannerUnitId);
        return;
    }
    // The position counts only on the call that creates the banner.
    if (!network.Banner(_bannerUnitId)) network.CreateBanner(_bannerUnitId, position);
    network.ShowBanner(_bannerUnitId);
}

} // namespace Pelmar
