/*
 * Enable and Disable both set the click state and colour through the base and then write the
 * price, so the text stays current in either state.
 */
#include "game/ui/BuyButtonView.h"

#include "game/world/LoadChecks.h"

namespace game {

void BuyButtonView::Reflect(engine::TypeBuilder<BuyButtonView>& t) {
    t.Base<ButtonView>()
        .Field("_button", &BuyButtonView::_button)
        .Field("_valueLabel", &BuyButtonView::_valueLabel)
        .OnLoaded(&BuyButtonView::ValidateLoaded);
}

void BuyButtonView::ValidateLoaded() {
    // Runs first because the base's Enable and Disable colouring relies on the button and its
    // image.
    RequireButton();
    RequireSet(*this, bool(_valueLabel), "_valueLabel");
}

void BuyButtonView::Enable(const std::string& value) {
    SetState(true);
    _valueLabel->SetText(value);
}

void BuyButtonView::Disable(const std::string& value) {
    SetState(false);
    _valueLabel->SetText(value);
}

} // namespace game
