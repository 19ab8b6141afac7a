#pragma once
// BuyButtonView: a price button (the skin shop's). Enabled it shows its price in the enabled
// colour and raises Clicked on a click; disabled it shows the price in the disabled colour and a
// click does nothing.
#include "engine/ui/Graphic.h"
#include "game/ui/ButtonView.h"

namespace game {

class BuyButtonView : public ButtonView {
public:
    static void Reflect(engine::TypeBuilder<BuyButtonView>& t);
    void Enable(const std::string& value);
    void Disable(const std::string& value);

private:
    void ValidateLoaded();

    engine::Ref<engine::Text> _valueLabel;
};

} // namespace game
