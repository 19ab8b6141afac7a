/*
 * Moves a switch between its two looks. Enable and Disable each pack a colour, a knob position and
 * a mark into a State and pass it to Change, which applies it on the spot or starts the Changing
 * routine. _changingAnimation holds the routine in progress, so that the next change can stop it
 * before it shows an outdated mark. The switch keeps no on/off flag; the caller decides which
 * state comes next.
 */
#include "game/ui/SettingsToggleButton.h"

#include "engine/ui/UiTweens.h"
#include "game/core/Yielder.h"
#include "game/world/LoadChecks.h"

namespace game {

void SettingsToggleButton::Reflect(engine::TypeBuilder<SettingsToggleButton>& t) {
    t.Field("_button", &SettingsToggleButton::_button)
        .Field("_buttonImage", &SettingsToggleButton::_buttonImage)
        .Field("_toggleCirle", &SettingsToggleButton::_toggleCirle)
        .Field("_marks", &SettingsToggleButton::_marks)
        .Field("_enableMark", &SettingsToggleButton::_enableMark)
        .Field("_disableMark", &SettingsToggleButton::_disableMark)
        .Field("_enableColor", &SettingsToggleButton::_enableColor)
        .Field("_disableColor", &SettingsToggleButton::_disableColor)
        .Field("_enableToggleCirclePoint", &SettingsToggleButton::_enableToggleCirclePoint)
        .Field("_disableToggleCirclePoint", &SettingsToggleButton::_disableToggleCirclePoint)
        .Field("_animationDuration", &SettingsToggleButton::_animationDuration)
        .OnLoaded(&SettingsToggleButton::ValidateLoaded);
}

// _marks is left out because ShowMark copes with an empty list and with empty entries.
void SettingsToggleButton::ValidateLoaded() {
    RequireSet(*this, bool(_button), "_button");
    RequireSet(*this, bool(_buttonImage), "_buttonImage");
    RequireSet(*this, bool(_toggleCirle), "_toggleCirle");
    RequireSet(*this, bool(_enableMark), "_enableMark");
    RequireSet(*this, bool(_disableMark), "_disableMark");
    RequireSet(*this, bool(_enableToggleCirclePoint), "_enableToggleCirclePoint");
    RequireSet(*this, bool(_disableToggleCirclePoint), "_disableToggleCirclePoint");
}

void SettingsToggleButton::Enable(bool animate) {
    // The knob point's x is read at each call, so a point that has moved since counts from the
    // next change on.
    Change({_enableColor, _enableToggleCirclePoint->AnchoredPosition.x, _enableMark.Get()}, animate);
}

void SettingsToggleButton::Disable(bool animate) {
    Change({_disableColor, _disableToggleCirclePoint->AnchoredPosition.x, _disableMark.Get()}, animate);
}

void SettingsToggleButton::Change(const State& state, bool animate) {
    if (_changingAnimation) StopRoutine(_changingAnimation);
    // The immediate path below assigns no new handle, so without this reset the stopped routine's
    // handle would remain.
    _changingAnimation = {};
    if (!animate) {
        _buttonImage->Color = state.Color;
        _toggleCirle->AnchoredPosition.x = state.KnobX;
        ShowMark(state.Mark);
        return;
    }
    _changingAnimation = StartRoutine(Changing(state));
}

// The state is taken by value because the routine outlives the call: Change receives a reference
// to a temporary that is gone once Enable or Disable returns.
engine::Routine SettingsToggleButton::Changing(State state) {
    engine::tween::ColorTo(*_buttonImage, state.Color, _animationDuration);
    // The target repeats the knob's present y, so the knob slides only sideways.
    engine::tween::AnchorPos(*_toggleCirle, {state.KnobX, _toggleCirle->AnchoredPosition.y},
                             _animationDuration);
    // The wait is as long as both tweens, so the old mark stays up until the colour and the knob
    // have arrived.
    co_await Yielder::WaitForSeconds(_animationDuration);
    ShowMark(state.Mark);
    _changingAnimation = {};
}

void SettingsToggleButton::ShowMark(engine::SceneObject* mark) {
    // All marks go off before the chosen one goes on; in the other order the loop would switch it
    // off again, if it is in the list. A mark missing from _marks is never switched off here.
    for (const auto& m : _marks)
        if (engine::SceneObject* o = m.Get()) o->SetActive(false);
    if (mark) mark->SetActive(true);
}

void SettingsToggleButton::AddListener(std::function<void()> onClick) {
    _button->OnClick.AddListener(std::move(onClick), this);
}

void SettingsToggleButton::RemoveListeners() {
    _button->OnClick.RemoveAllListeners();
}

} // namespace game
