#pragma once
// EventSystem: pointer input for the scene's screen-space UI.
//
// Hit rules: a press goes to the top-most hit target in draw order (canvases by sort order, then
// depth-first with the last sibling on top). A hit target is an active, enabled Graphic with
// RaycastTarget set, a non-empty screen rectangle containing the point (at scale 0 nothing is
// hit), under canvas groups that all block raycasts. The press is handed to the nearest pointer
// handler (button, slider, joystick) at or above the target; a handler that is not interactable
// swallows it. The handler keeps the pointer while it is held (drags); a click is a release over
// the element that was pressed.
#include <string>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/ui/Button.h"

namespace engine {

class Canvas;
class Joystick;

struct UiHit {
    Graphic* Target = nullptr;
    IPointerHandler* Handler = nullptr; // null when the target has none, or it swallows the press
    Component* HandlerComponent = nullptr;
};

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : SceneSystem(scene) {}
    uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

    UiHit HitTest(const Vector2& screen) const;

    void PointerDown(const Vector2& screen);
    void PointerMove(const Vector2& screen);
    void PointerUp(const Vector2& screen);

    // Presses and releases at the centre of `button`, through hit-testing. Returns false with the
    // reason when the button is not the top-most interactable hit there.
    bool Click(Button& button, std::string& why);
    // Whether Click would press `button` now (the same checks, nothing pressed).
    bool CanClick(Button& button, std::string& why) const;

    // Screen-space canvases in draw order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    void AddJoystick(Joystick* j);
    void RemoveJoystick(Joystick* j);

private:
    Ref<Component> _captured;
    IPointerHandler* _capturedHandler = nullptr;
    std::vector<Joystick*> _joysticks;
};

} // namespace engine
