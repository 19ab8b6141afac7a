#pragma once
// UiRect: the rectangle of a UI element, laid out relative to its parent's rectangle (or the
// canvas) by anchors, a pivot, an anchored position and a size delta, in canvas units (origin
// bottom-left, y up). The element's scale is its Transform's local scale (x, y), applied around
// its pivot and inherited by its children; at scale 0 the element covers nothing.
//
// Rotation: the element is drawn turned by its local rotation about the screen's normal (the
// part of the Transform's local rotation that turns +x within the x-y plane), about its pivot,
// and its children turn with it. Layout and hit-testing ignore rotation: ScreenBox is the
// unturned, axis-aligned rectangle, and DrawRotation maps it to where it is drawn.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Canvas;

// A 2D affine map of screen points: Linear * p + Offset.
struct UiAffine {
    glm::mat2 Linear{1.0f};
    Vector2 Offset{0, 0};
    Vector2 Apply(const Vector2& p) const { return Linear * p + Offset; }
    // This map after `inner`: Apply(inner.Apply(p)).
    UiAffine After(const UiAffine& inner) const {
        return {Linear * inner.Linear, Linear * inner.Offset + Offset};
    }
    bool IsIdentity() const { return Linear == glm::mat2(1.0f) && Offset == Vector2(0, 0); }
};

struct UiBox {
    Vector2 Min{0, 0};
    Vector2 Max{0, 0};
    Vector2 Size() const { return Max - Min; }
    Vector2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool Empty() const { return Max.x <= Min.x || Max.y <= Min.y; }
};

class UiRect : public Component {
public:
    static void Reflect(engine::TypeBuilder<UiRect>& t);
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0, 0};
    Vector2 SizeDelta{100, 100};

    // Stretches over the whole parent rectangle.
    void Stretch();

    // The rectangle in the parent's units, before this element's scale.
    UiBox LocalBox() const;
    // The rectangle in screen pixels (origin bottom-left), scale applied up the chain.
    UiBox ScreenBox() const;
    // Maps a point in this element's own units to screen pixels (unturned, as ScreenBox).
    Vector2 ToScreen(const Vector2& local) const;
    // Maps the unturned screen pixels of this element (ScreenBox and ToScreen) to where they are
    // drawn, turned by this element's and its parents' rotations; identity when none is turned.
    UiAffine DrawRotation() const;
    // The turn of the local rotation within the screen's plane, in radians, counter-clockwise.
    float LocalAngle() const;

    // One step of the layout, for passes that walk down a tree and carry the parent's results
    // (the draw list): this element's box given its parent's box (as LocalBox), and the map from
    // its own units to its parent's, scaled and, when `turned`, turned about its pivot.
    UiBox BoxWithin(const UiBox& parentBox) const;
    UiAffine ToParent(const UiBox& box, bool turned) const;
    // DrawRotation from the element's maps to screen without and with rotation.
    static UiAffine Turn(const UiAffine& plain, const UiAffine& turned);
    // The axis-aligned screen rectangle of `box` under `toScreen` (as ScreenBox).
    static UiBox ScreenBoxOf(const UiAffine& toScreen, const UiBox& box);
    // The canvas this element belongs to (the nearest one up the hierarchy), or null.
    Canvas* GetCanvas() const;
    UiRect* ParentRect() const;

private:
    // Maps this element's own units (the units its LocalBox and its children are in) to screen,
    // with or without the rotations of it and its parents.
    UiAffine ToScreenAffine(bool turned) const;
    UiBox ParentBox() const;
};

} // namespace engine
