/*
 * Computes UI rectangles from anchors, pivot and size, and maps them to the screen by composing
 * one affine map per level up to the canvas. Layout and hit boxes use the map without rotation;
 * drawing compares it with the rotated map to get the extra turn. BoxWithin, ToParent, Turn and
 * ScreenBoxOf take their inputs as arguments, so a caller walking down the tree can reuse the
 * parent's results.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    AnchoredPosition = {0, 0};
    SizeDelta = {0, 0};
}

// Looks one level up only; if that object has no rect, callers fall back to the canvas.
UiRect* UiRect::ParentRect() const {
    const Transform* p = GetTransform().Parent();
    return p ? p->GetSceneObject().GetComponent<UiRect>() : nullptr;
}

Canvas* UiRect::GetCanvas() const { return GetSceneObject().GetComponentInParent<Canvas>(true); }

UiBox UiRect::ParentBox() const {
    // A canvas object's own rectangle is the canvas; everything below lays out inside its parent.
    if (auto* canvas = GetComponent<Canvas>()) return canvas->Box();
    if (UiRect* parent = ParentRect()) return parent->LocalBox();
    if (Canvas* canvas = GetCanvas()) return canvas->Box();
    return {};
}

UiBox UiRect::LocalBox() const {
    if (auto* canvas = GetComponent<Canvas>()) return canvas->Box();
    return BoxWithin(ParentBox());
}

// Anchors pick a reference span in the parent, SizeDelta is added to its size, and the pivot is
// placed relative to it. In a parent 800 wide from 0, with anchors and pivot at 0.5, SizeDelta 200
// and AnchoredPosition 50, the pivot lands at 450 and the box spans 350 to 550. With anchors 0 and
// 1, SizeDelta -20 gives a width of 780.
UiBox UiRect::BoxWithin(const UiBox& parent) const {
    Vector2 size = parent.Size();
    Vector2 refMin = parent.Min + size * AnchorMin;
    Vector2 refMax = parent.Min + size * AnchorMax;
    Vector2 ownSize = (refMax - refMin) + SizeDelta;
    Vector2 pivotPos = refMin + (refMax - refMin) * Pivot + AnchoredPosition;
    UiBox box;
    box.Min = pivotPos - ownSize * Pivot;
    box.Max = box.Min + ownSize;
    return box;
}

float UiRect::LocalAngle() const {
    const Vector3 x = GetTransform().LocalRotation() * Vector3(1, 0, 0);
    // The turned x axis points straight along z here, so it has no direction in the plane to
    // measure.
    if (std::fabs(x.x) < 1e-7f && std::fabs(x.y) < 1e-7f) return 0.0f;
    return std::atan2(x.y, x.x);
}

UiAffine UiRect::ToScreenAffine(bool turned) const {
    UiAffine parent;
    if (auto* canvas = GetComponent<Canvas>()) {
        // World-space canvases stay in their own units; the draw pass projects them.
        float s = canvas->ScaleFactor();
        parent.Linear = glm::mat2(s);
        // Ends the recursion; the canvas object's own scale and rotation are not applied.
        return parent;
    }
    if (UiRect* p = ParentRect())
        parent = p->ToScreenAffine(turned);
    else if (Canvas* canvas = GetCanvas())
        parent.Linear = glm::mat2(canvas->ScaleFactor());
    // The own map runs first, then the parent's.
    return parent.After(ToParent(LocalBox(), turned));
}

UiAffine UiRect::ToParent(const UiBox& box, bool turned) const {
    // Scale (and turn) about the pivot, in the parent's units: p -> pivot + R * S * (p - pivot).
    Vector2 pivot = box.Min + box.Size() * Pivot;
    Vector3 ls = GetTransform().LocalScale();
    glm::mat2 linear(ls.x, 0.0f, 0.0f, ls.y);
    if (turned) {
        if (float a = LocalAngle(); a != 0.0f) {
            const float c = std::cos(a), s = std::sin(a);
            // glm fills matrices by column, so this is a counter-clockwise turn, applied after the
            // scale.
            linear = glm::mat2(c, s, -s, c) * linear;
        }
    }
    // The offset keeps the pivot fixed: with pivot 100 and scale 2 it is -100, so 100 stays at 100
    // and 110 goes to 120.
    return {linear, pivot - linear * pivot};
}

Vector2 UiRect::ToScreen(const Vector2& local) const {
    return ToScreenAffine(false).Apply(local);
}

UiAffine UiRect::DrawRotation() const { return Turn(ToScreenAffine(false), ToScreenAffine(true)); }

UiAffine UiRect::Turn(const UiAffine& plain, const UiAffine& turned) {
    // Equal maps return an exact identity, which the drawing code tests for to skip turning
    // points.
    if (turned.Linear == plain.Linear && turned.Offset == plain.Offset) return {};
    // turned o plain^-1; plain is a scale and an offset, singular only where nothing is drawn.
    const float det = glm::determinant(plain.Linear);
    // A scale of zero on either axis has no inverse.
    if (std::fabs(det) < 1e-12f) return {};
    const glm::mat2 inverse = glm::inverse(plain.Linear);
    return turned.After({inverse, -(inverse * plain.Offset)});
}

UiBox UiRect::ScreenBox() const { return ScreenBoxOf(ToScreenAffine(false), LocalBox()); }

UiBox UiRect::ScreenBoxOf(const UiAffine& toScreen, const UiBox& box) {
    Vector2 p0 = toScreen.Apply(box.Min), p1 = toScreen.Apply(box.Max);
    // A negative scale swaps the corners, so they are sorted again. Two corners are enough because
    // the map passed in has no rotation.
    return {{std::min(p0.x, p1.x), std::min(p0.y, p1.y)}, {std::max(p0.x, p1.x), std::max(p0.y, p1.y)}};
}

} // namespace engine
