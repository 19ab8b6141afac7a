#include "engine/ui/UiRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::Stretch() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    AnchoredPosition = {0, 0};
    SizeDelta = {0, 0};
}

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
    UiBox parent = ParentBox();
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

UiRect::Affine UiRect::ToScreenAffine() const {
    Affine parent;
    if (auto* canvas = GetComponent<Canvas>()) {
        // World-space canvases stay in their own units; the draw pass projects them.
        float s = canvas->ScaleFactor();
        parent.Scale = {s, s};
        return parent;
    }
    if (UiRect* p = ParentRect()) parent = p->ToScreenAffine();
    else if (Canvas* canvas = GetCanvas()) {
        float s = canvas->ScaleFactor();
        parent.Scale = {s, s};
    }
    // Scale about the pivot, in the parent's units.
    UiBox box = LocalBox();
    Vector2 pivot = box.Min + box.Size() * Pivot;
    Vector3 ls = GetTransform().LocalScale();
    Vector2 scale(ls.x, ls.y);
    Affine local;
    local.Scale = scale;
    local.Offset = pivot - pivot * scale;
    Affine out;
    out.Scale = parent.Scale * local.Scale;
    out.Offset = parent.Apply(local.Offset);
    return out;
}

Vector2 UiRect::ToScreen(const Vector2& local) const { return ToScreenAffine().Apply(local); }

UiBox UiRect::ScreenBox() const {
    Affine a = ToScreenAffine();
    UiBox box = LocalBox();
    Vector2 p0 = a.Apply(box.Min), p1 = a.Apply(box.Max);
    return {{std::min(p0.x, p1.x), std::min(p0.y, p1.y)}, {std::max(p0.x, p1.x), std::max(p0.y, p1.y)}};
}

} // namespace engine
