/*
 * Turns pointer state into calls on UI handlers. HitTest finds the top-most graphic under the
 * point and climbs to its handler; PointerDown captures that handler, and later moves and the
 * release go to it wherever the pointer is. Click follows the same path, so it obeys the same hit
 * rules as a real press. RunPhase drives the pointer steps in order and then polls the joysticks.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/loop/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"

namespace engine {
namespace {

// Visits an object before its children and overwrites best at each hit, so the last one found is
// the one drawn on top. Children are tested even where they reach outside their parent's box.
void CollectHits(const SceneObject& o, const Vector2& p, UiHit& best) {
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->RaycastTarget || !g->IsActiveAndEnabled()) continue;
        UiRect* r = g->Rect();
        if (!r) continue;
        UiBox box = r->ScreenBox();
        if (box.Empty() || !box.Contains(p)) continue;
        if (!CanvasGroup::EffectiveBlocksRaycasts(o)) continue;
        best.Target = g; // later in draw order wins
    }
    for (Transform* child : o.GetTransform().Children()) CollectHits(child->GetSceneObject(), p, best);
}

} // namespace

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : GetScene().FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->Mode == CanvasMode::ScreenSpace)
            out.push_back(c);
    // Nested canvases draw with their parent tree; only roots start a pass.
    std::erase_if(out, [](Canvas* c) {
        const Transform* p = c->GetTransform().Parent();
        return p && p->GetSceneObject().GetComponentInParent<Canvas>();
    });
    // The stable sort keeps canvases of equal SortOrder in the order they were found.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortOrder < b->SortOrder; });
    return out;
}

UiHit EventSystem::HitTest(const Vector2& screen) const {
    UiHit hit;
    // One hit is carried through all canvases, so a later canvas replaces the target of an earlier
    // one.
    for (Canvas* c : CanvasesInDrawOrder()) CollectHits(c->GetSceneObject(), screen, hit);
    if (!hit.Target) return hit;
    for (const Transform* t = &hit.Target->GetTransform(); t; t = t->Parent()) {
        for (auto& c : t->GetSceneObject().Components()) {
            auto* h = dynamic_cast<IPointerHandler*>(c.get());
            if (!h || !c->IsActiveAndEnabled()) continue;
            if (h->IsInteractableNow()) {
                hit.Handler = h;
                hit.HandlerComponent = c.get();
            }
            // The climb ends at the first enabled handler, even one that is not interactable, so a
            // press on a greyed-out button does not pass to a handler above it. A disabled handler
            // is passed over instead.
            return hit;
        }
    }
    return hit;
}

void EventSystem::PointerDown(const Vector2& screen) {
    UiHit hit = HitTest(screen);
    // Both fields describe the same object: the raw handler pointer is used only after the Ref has
    // shown that the component still exists.
    _captured = hit.HandlerComponent;
    _capturedHandler = hit.Handler;
    if (_capturedHandler) _capturedHandler->OnPointerDown(screen);
}

void EventSystem::PointerMove(const Vector2& screen) {
    if (_captured && _capturedHandler && _captured->IsActiveAndEnabled()) _capturedHandler->OnPointerDrag(screen);
}

void EventSystem::PointerUp(const Vector2& screen) {
    Component* pressed = _captured.Get();
    IPointerHandler* handler = _capturedHandler;
    // Capture is dropped before OnPointerUp, because a click listener may start another press
    // through Click.
    _captured.Reset();
    _capturedHandler = nullptr;
    if (!pressed || !handler || !pressed->IsActiveAndEnabled()) return;
    // A handler that stopped being interactable during the hold gives a null HandlerComponent
    // here, so it counts as not over.
    bool over = HitTest(screen).HandlerComponent == pressed;
    handler->OnPointerUp(screen, over);
}

bool EventSystem::CanClick(Button& button, std::string& why) const {
    UiRect* rect = button.GetComponent<UiRect>();
    if (!button.IsActiveAndEnabled() || !rect) {
        why = "button '" + button.GetSceneObject().Path() + "' is not active";
        return false;
    }
    UiBox box = rect->ScreenBox();
    if (box.Empty()) {
        why = "button '" + button.GetSceneObject().Path() + "' has no area on screen";
        return false;
    }
    UiHit hit = HitTest(box.Center());
    if (hit.HandlerComponent != &button) {
        why = "button '" + button.GetSceneObject().Path() + "' is not the top-most interactable element at its centre";
        if (hit.Target) why += " ('" + hit.Target->GetSceneObject().Path() + "' is)";
        return false;
    }
    return true;
}

bool EventSystem::Click(Button& button, std::string& why) {
    if (!CanClick(button, why)) return false;
    // CanClick has already ruled out a missing UiRect and an empty box.
    Vector2 p = button.GetComponent<UiRect>()->ScreenBox().Center();
    PointerDown(p);
    PointerUp(p);
    return true;
}

void EventSystem::AddJoystick(Joystick* j) {
    // A second entry would poll the same joystick twice a frame.
    if (std::find(_joysticks.begin(), _joysticks.end(), j) == _joysticks.end()) _joysticks.push_back(j);
}

void EventSystem::RemoveJoystick(Joystick* j) { std::erase(_joysticks, j); }

void EventSystem::RunPhase(FramePhase) {
    Vector2 p = Input::PointerPosition();
    // Down, move, up in this order lets a press and release within one frame still make a click.
    if (Input::PointerPressedThisFrame()) PointerDown(p);
    if (Input::PointerHeld()) PointerMove(p);
    if (Input::PointerReleasedThisFrame()) PointerUp(p);
    // Index loop: a joystick may be disabled by what it drives.
    for (size_t i = 0; i < _joysticks.size(); ++i) _joysticks[i]->PollDevices();
}

} // namespace engine
