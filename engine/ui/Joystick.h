#pragma once
// Joystick: the floating on-screen stick. A press inside its area captures the pointer: the
// background jumps to the press point and the axis follows the drag, its length clamped to 1 at
// HandleRange of the background's radius. Axis values inside the dead zone (x*x + y*y below
// DeadZone squared) read zero. Released, or deactivated mid-drag, it reads zero.
// When no drag is held it follows the arrow keys / WASD and the gamepad's left stick.
#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace engine {

class Joystick : public Component, public IPointerHandler {
public:
    static void Reflect(engine::TypeBuilder<Joystick>& t);
    float HandleRange = 1.0f;
    float DeadZone = 0.1f;
    // The stick's visible parts (optional): the background circle and the handle inside it.
    Ref<UiRect> Background;
    Ref<UiRect> Handle;

    float Horizontal() const { return _axis.x; }
    float Vertical() const { return _axis.y; }
    Vector2 Direction() const { return _axis; }
    bool IsDragging() const { return _dragging; }

    bool IsInteractableNow() const override { return IsActiveAndEnabled(); }
    void OnPointerDown(const Vector2& screen) override;
    void OnPointerDrag(const Vector2& screen) override;
    void OnPointerUp(const Vector2& screen, bool overPressed) override;

    // Keys and gamepad, when no drag holds the stick. Called by the event system each frame.
    void PollDevices();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ApplyDeadZone(Vector2 v) const;
    void PlaceHandle();
    Vector2 _axis{0, 0};
    Vector2 _origin{0, 0};
    bool _dragging = false;
    bool _deviceDriven = false;
};

} // namespace engine
