/*
 * Routes the clicks of a plain UI button through one handler of the view's own, which picks
 * Clicked or OnDisabledClick by the _isEnable flag. That flag is separate from the component being
 * enabled: OnEnable and OnDisable add and remove the handler, while SetState changes the flag and
 * the colour together.
 */
#include "game/ui/ButtonView.h"

#include "game/world/LoadChecks.h"

namespace game {

void ButtonView::Reflect(engine::TypeBuilder<ButtonView>& t) {
    // _button is not registered here; BuyButtonView and BuyOrRewardButtonView each register it
    // with their own fields.
    t.Field("_enableColor", &ButtonView::_enableColor).Field("_disableColor", &ButtonView::_disableColor);
}

void ButtonView::RequireButton() {
    RequireSet(*this, bool(_button), "_button");
    if (!_button->GetComponent<engine::Image>())
        FailLoadCheck(*this, "_button", "the button's object has no Image to colour");
}

engine::Image& ButtonView::ButtonImage() const {
    return *_button->GetComponent<engine::Image>();
}

void ButtonView::OnEnable() {
    AddHandler();
}

void ButtonView::AddHandler() {
    _clickToken = _button->OnClick.AddListener([this] { OnClick(); }, this);
}

void ButtonView::OnDisable() {
    _button->OnClick.RemoveListener(_clickToken);
    _clickToken = 0;
}

void ButtonView::RemoveAllListeners() {
    _button->OnClick.RemoveAllListeners();
    // The old token names a listener that is now gone, so it is dropped before AddHandler may
    // store a new one.
    _clickToken = 0;
    // While disabled the next enable adds the handler; adding it here as well would make two.
    if (IsActiveAndEnabled()) AddHandler();
}

void ButtonView::SetState(bool enable) {
    _isEnable = enable;
    ButtonImage().Color = enable ? _enableColor : _disableColor;
}

void ButtonView::OnClick() {
    if (_isEnable)
        Clicked.Raise();
    else
        OnDisabledClick();
}

} // namespace game
