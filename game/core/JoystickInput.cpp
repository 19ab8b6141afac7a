/*
 * Turns the joystick into an axis pair and raises an event after each switch.
 */
#include "game/core/JoystickInput.h"

namespace game {

engine::Vector2 JoystickInput::Axis() const {
    engine::Joystick* j = _joystick.Get();
    if (!_isEnable || !j) return {0, 0};
    return {j->Horizontal(), j->Vertical()};
}

void JoystickInput::Disable() {
    if (engine::Joystick* j = _joystick.Get()) {
        j->GetSceneObject().SetActive(false);
        j->SetEnabled(false);
    }
    // Set even without a joystick, and before the event, so a handler calling Axis() reads (0, 0).
    _isEnable = false;
    _disabled.Raise();
}

void JoystickInput::Enable() {
    if (engine::Joystick* j = _joystick.Get()) {
        j->GetSceneObject().SetActive(true);
        j->SetEnabled(true);
    }
    _isEnable = true;
    _enabled.Raise();
}

} // namespace game
