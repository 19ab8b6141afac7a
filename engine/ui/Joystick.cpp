/*
 * Turns a pointer drag, or held keys and the gamepad stick, into one axis of length at most 1, and
 * moves the handle to match. The object registers with the event system while enabled, and a drag
 * takes priority because PollDevices returns early while one is held. Each input path sets _axis
 * first and then calls PlaceHandle, which reads it.
 */
#include "engine/ui/Joystick.h"

#include "engine/loop/Input.h"
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Joystick::OnEnable() { GetScene().EnsureSystem<EventSystem>().AddJoystick(this); }

void Joystick::OnDisable() {
    if (auto* es = GetScene().GetSystem<EventSystem>()) es->RemoveJoystick(this);
    _dragging = false;
    _deviceDriven = false;
    _axis = {0, 0};
    PlaceHandle();
}

// Between the dead zone and 1 the input passes unscaled. With DeadZone 0.1, (0.05, 0.05) has
// square 0.005, below 0.01, and reads zero; (1, 1) shrinks to about (0.71, 0.71).
Vector2 Joystick::ApplyDeadZone(Vector2 v) const {
    float sq = v.x * v.x + v.y * v.y;
    if (sq < DeadZone * DeadZone) return {0, 0};
    if (sq > 1.0f) v /= std::sqrt(sq);
    return v;
}

void Joystick::OnPointerDown(const Vector2& screen) {
    _dragging = true;
    _deviceDriven = false;
    _origin = screen;
    if (UiRect* bg = Background.Get()) {
        // Floating: the background centres itself under the press.
        UiBox parentBox = bg->ScreenBox();
        Vector2 delta = screen - parentBox.Center();
        Canvas* canvas = bg->GetCanvas();
        float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // The delta is in pixels but AnchoredPosition is in canvas units: at scale 2, 50 pixels
        // move it by 25.
        bg->AnchoredPosition += delta / (scale > 0 ? scale : 1.0f);
    }
    _axis = {0, 0};
    PlaceHandle();
}

void Joystick::OnPointerDrag(const Vector2& screen) {
    if (!_dragging) return;
    float radius = 100.0f;
    // Both floors keep the division below from hitting zero. A 200 pixel wide background with
    // HandleRange 1 turns a 50 pixel drag into 0.5.
    if (UiRect* bg = Background.Get()) radius = std::max(1.0f, bg->ScreenBox().Size().x * 0.5f);
    Vector2 raw = (screen - _origin) / (radius * std::max(HandleRange, 1e-3f));
    _axis = ApplyDeadZone(raw);
    PlaceHandle();
}

void Joystick::OnPointerUp(const Vector2&, bool) {
    _dragging = false;
    _axis = {0, 0};
    PlaceHandle();
}

void Joystick::PollDevices() {
    if (_dragging) return;
    Vector2 keys{0, 0};
    if (Input::KeyHeld("left") || Input::KeyHeld("a")) keys.x -= 1;
    if (Input::KeyHeld("right") || Input::KeyHeld("d")) keys.x += 1;
    if (Input::KeyHeld("down") || Input::KeyHeld("s")) keys.y -= 1;
    if (Input::KeyHeld("up") || Input::KeyHeld("w")) keys.y += 1;
    // Opposite keys cancel to zero, and the gamepad is read then too.
    Vector2 v = keys != Vector2(0, 0) ? keys : Input::GamepadStick();
    if (v != Vector2(0, 0)) {
        _axis = ApplyDeadZone(v);
        _deviceDriven = true;
        PlaceHandle();
    } else if (_deviceDriven) {
        // Runs once, when the devices fall back to zero, to recentre the handle.
        _axis = {0, 0};
        _deviceDriven = false;
        PlaceHandle();
    }
}

void Joystick::PlaceHandle() {
    UiRect* handle = Handle.Get();
    UiRect* bg = Background.Get();
    if (!handle || !bg) return;
    handle->AnchoredPosition = _axis * (bg->SizeDelta.x * 0.5f * HandleRange);
}

} // namespace engine
