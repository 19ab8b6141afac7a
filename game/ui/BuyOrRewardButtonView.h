#pragma once
// BuyOrRewardButtonView: the look of an upgrade's price button, paid in tokens or by watching an
// ad. Enabled it takes the enabled colours and shows its value with either the ads label (paid by
// an ad) or the currency icon; disabled it takes the disabled colours and shows the value with the
// currency icon. Clicked is raised on a click only while enabled. The ads label and the currency
// icon are optional: an unassigned one is left alone by Enable and Disable alike.
#include "engine/ui/Graphic.h"
#include "game/ui/ButtonView.h"

namespace game {

class BuyOrRewardButtonView : public ButtonView {
public:
    static void Reflect(engine::TypeBuilder<BuyOrRewardButtonView>& t);
    void Enable(bool isAdsEnable, const std::string& value);
    void Disable(const std::string& value);

private:
    void ValidateLoaded();
    void ShowPayment(bool byAd);

    engine::Ref<engine::Text> _adsLabel;
    engine::Ref<engine::Text> _valueLabel;
    engine::Ref<engine::Image> _resourceIcon;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Color _backgroundEnableColor;
    engine::Color _backgroundDisableColor;
};

} // namespace game
