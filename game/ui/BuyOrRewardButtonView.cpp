/*
 * Gives one price button three looks: payable by ad, payable by currency, or disabled. Enable and
 * Disable both rewrite the state, the background, the value and the payment mark, so nothing of
 * the former look is left behind.
 */
#include "game/ui/BuyOrRewardButtonView.h"

#include "engine/scene/SceneObject.h"
#include "game/world/LoadChecks.h"

namespace game {

void BuyOrRewardButtonView::Reflect(engine::TypeBuilder<BuyOrRewardButtonView>& t) {
    t.Base<ButtonView>()
        .Field("_button", &BuyOrRewardButtonView::_button)
        .Field("_adsLabel", &BuyOrRewardButtonView::_adsLabel)
        .Field("_valueLabel", &BuyOrRewardButtonView::_valueLabel)
        .Field("_resourceIcon", &BuyOrRewardButtonView::_resourceIcon)
        .Field("_backgroundImage", &BuyOrRewardButtonView::_backgroundImage)
        .Field("_backgroundEnableColor", &BuyOrRewardButtonView::_backgroundEnableColor)
        .Field("_backgroundDisableColor", &BuyOrRewardButtonView::_backgroundDisableColor)
        .OnLoaded(&BuyOrRewardButtonView::ValidateLoaded);
}

void BuyOrRewardButtonView::ValidateLoaded() {
    RequireButton();
    RequireSet(*this, bool(_valueLabel), "_valueLabel");
    RequireSet(*this, bool(_backgroundImage), "_backgroundImage");
}

void BuyOrRewardButtonView::Enable(bool isAdsEnable, const std::string& value) {
    SetState(true);
    _backgroundImage->Color = _backgroundEnableColor;
    _valueLabel->SetText(value);
    ShowPayment(isAdsEnable);
}

void BuyOrRewardButtonView::Disable(const std::string& value) {
    SetState(false);
    _backgroundImage->Color = _backgroundDisableColor;
    _valueLabel->SetText(value);
    ShowPayment(false);
}

void BuyOrRewardButtonView::ShowPayment(bool byAd) {
    // The two objects are switched in opposition, so with both assigned exactly one is on: byAd
    // true turns the label on and the icon off. Each is tested by itself, so a button authored
    // with only one of them still works.
    if (engine::Text* label = _adsLabel.Get()) label->GetSceneObject().SetActive(byAd);
    if (engine::Image* icon = _resourceIcon.Get()) icon->GetSceneObject().SetActive(!byAd);
}

} // namespace game
