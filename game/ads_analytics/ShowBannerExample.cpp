/*
 * Turns a click on the demo button into a banner request, testing for the manager before flipping
 * the flag so that a refused click leaves the flag as it was.
 */
#include "game/ads_analytics/ShowBannerExample.h"

#include "engine/core/Log.h"
#include "game/ads_analytics/AdsManager.h"

namespace Pelmar_Demo {

void ShowBannerExample::OnBannerButtonClick() {
    if (!Pelmar::AdsManager::Exist()) {
        engine::Log::Warning("AdsManager does not exist!");
        return;
    }
    bBannerIsShown = !bBannerIsShown;
    Pelmar::AdsManager::Instance()->ToggleBanner(bBannerIsShown,
                                                 engine::platform::BannerPosition::BottomCenter);
}

} // namespace Pelmar_Demo
