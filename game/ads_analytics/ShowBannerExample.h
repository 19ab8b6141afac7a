#pragma once
// Pelmar_Demo::ShowBannerExample: the ad package's demo button, placed by nothing in the game.
// Each OnBannerButtonClick flips bBannerIsShown and has the package's AdsManager show its banner
// at the bottom centre (flag now set) or hide it (flag now clear); with no AdsManager present it
// logs "AdsManager does not exist!" and changes nothing.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace Pelmar_Demo {

class ShowBannerExample : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ShowBannerExample>& t) {
        t.Field("bBannerIsShown", &ShowBannerExample::bBannerIsShown);
    }

    void OnBannerButtonClick();
    bool BannerIsShown() const { return bBannerIsShown; }

private:
    bool bBannerIsShown = false;
};

} // namespace Pelmar_Demo
