/*
 * Collects enabled markers through a static event and, in each late update, passes the live ones
 * to Draw. Draw projects the marker, picks the on-screen or off-screen case and asks GetIndicator
 * for an arrow; a null answer ends the work for that marker. The arrow is remembered in the
 * marker, so the same one comes back every frame. The screen centre and bounds are shared by all
 * markers and must be refreshed before the first Draw.
 */
#include "game/ui/OffScreenIndicator.h"

#include <algorithm>

#include "engine/loop/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ArrowObjectPool.h"
#include "game/ui/Indicator.h"
#include "game/ui/OffScreenIndicatorCore.h"
#include "game/ui/TargetPointer.h"
#include "game/units/Commander.h"

namespace game {

using Core = Vantrel::OffScreenIndicator::OffScreenIndicatorCore;

void OffScreenIndicator::Reflect(engine::TypeBuilder<OffScreenIndicator>& t) {
    t.Field("screenBoundOffset", &OffScreenIndicator::screenBoundOffset, engine::Between(0, 1))
        .Field("commander", &OffScreenIndicator::commander);
}

void OffScreenIndicator::OnWake() {
    if (!commander)
        if (Commander* found = GetSceneObject().GetScene().FindObjectOfType<Commander>(true))
            commander = &found->GetSceneObject();
    mainCamera = engine::Camera::Main();
    _canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    TargetStateChanged.Add(this, &OffScreenIndicator::HandleTargetStateChanged);
}

void OffScreenIndicator::OnDestroy() {
    // The event is static and outlives this object; without the removal it would keep a handler of
    // a destroyed component.
    TargetStateChanged.Remove(this, &OffScreenIndicator::HandleTargetStateChanged);
}

void OffScreenIndicator::HandleTargetStateChanged(TargetPointer* target, bool active) {
    if (active) {
        targets.emplace_back(target);
        return;
    }
    // Both ends of the link are cleared, the holder here and the marker's reference below. An
    // arrow whose holder stayed set would not be handed out again.
    if (Indicator* arrow = target->Indicator.Get()) {
        arrow->Activate(false);
        arrow->SetHolder(nullptr);
    }
    target->Indicator.Reset();
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [target](const engine::Ref<TargetPointer>& t) { return t.Get() == target; }),
                  targets.end());
}

void OffScreenIndicator::FollowScreenSize() {
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    // The stored size starts at 0 x 0, so the first real size gets through and fills the geometry.
    if (width == _screenWidth && height == _screenHeight) return;
    _screenWidth = width;
    _screenHeight = height;
    screenCentre = engine::Vector3(float(width) / 2, float(height) / 2, 0);
    // These are half extents. At 1920 x 1080 with an offset of 0.9 the centre is (960, 540) and
    // the bounds are (864, 486), so arrows lie between x 96 and 1824 and between y 54 and 1026.
    screenBounds = engine::Vector3(screenCentre.x * screenBoundOffset, screenCentre.y * screenBoundOffset, 0);
}

void OffScreenIndicator::OnLateUpdate() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    if (!mainCamera || !commander) return;
    FollowScreenSize();
    const engine::Vector3 from = commander->GetTransform().Position();
    // Walks by index and reads the size on each pass, so a marker appended during the walk leaves
    // no stale iterator.
    for (size_t i = 0; i < targets.size(); ++i)
        if (TargetPointer* target = targets[i].Get()) Draw(*target, from);
}

void OffScreenIndicator::Draw(TargetPointer& target, const engine::Vector3& from) {
    engine::Vector3 screenPosition = Core::GetScreenPosition(*mainCamera, target.GetTransform().Position());
    const bool visible = Core::IsTargetVisible(screenPosition, float(_screenWidth), float(_screenHeight));
    Indicator* arrow = nullptr;
    float angle = 0;
    if (target.NeedBoxIndicator() && visible) {
        screenPosition.z = 0;
        // The call matters for its side effect, switching the arrow off; it returns null, and Draw
        // stops at the test below.
        arrow = GetIndicator(target, IndicatorType::BOX);
    } else if (target.NeedArrowIndicator() && !visible) {
        // Replaces screenPosition with the border point, which the placement at the end uses, and
        // gives the angle in radians; the rotation wants degrees.
        Core::GetArrowIndicatorPositionAndAngle(screenPosition, angle, screenCentre, screenBounds);
        arrow = GetIndicator(target, IndicatorType::ARROW);
        if (arrow) arrow->GetTransform().SetLocalEulerAngles({0, 0, glm::degrees(angle)});
    }
    if (!arrow) return;
    arrow->SetImageColor(target.TargetColor());
    // Truncated toward zero (14.5 units reads "0 m", 14 reads nothing), within the int's range.
    arrow->SetDistanceText(target.NeedDistanceText()
                               ? int(std::clamp(target.GetDistanceFromCommander(from), -1.0f, 1e6f))
                               : Indicator::NoDistance);
    // Screen pixels become canvas units: with a scale factor of 2, pixel x 1824 is placed at 912.
    const float scale = _canvas ? _canvas->ScaleFactor() : 1.0f;
    if (auto* rect = arrow->GetSceneObject().GetComponent<engine::UiRect>())
        rect->AnchoredPosition = engine::Vector2(screenPosition.x, screenPosition.y) / scale;
}

Indicator* OffScreenIndicator::GetIndicator(TargetPointer& target, IndicatorType type) {
    Indicator* held = target.Indicator.Get();
    if (type == IndicatorType::BOX) {
        // On screen nothing is drawn: the arrow goes off and stays the marker's.
        if (held && held->IsActive()) held->Activate(false);
        return nullptr;
    }
    if (!held) {
        ArrowObjectPool* pool = ArrowObjectPool::current;
        // Without a pool or a spare arrow the marker goes undrawn this frame and asks again in the
        // next one.
        held = pool ? pool->GetPooledObject() : nullptr;
        if (!held) return nullptr;
        // The holder keeps the arrow reserved even while it is switched off on screen.
        held->SetHolder(&target);
        target.Indicator = held;
    }
    if (!held->IsActive()) held->Activate(true);
    return held;
}

} // namespace game
