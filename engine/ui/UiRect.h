#pragma once
// UiRect: the rectangle of a UI element, laid out relative to its parent's rectangle (or the
// canvas) by anchors, a pivot, an anchored position and a size delta, in canvas units (origin
// bottom-left, y up). The element's scale is its Transform's local scale (x, y), applied around
// its pivot and inherited by its children; at scale 0 the element covers nothing.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Canvas;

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
    // Maps a point in this element's own units to screen pixels.
    Vector2 ToScreen(const Vector2& local) const;
    // The canvas this element belongs to (the nearest one up the hierarchy), or null.
    Canvas* GetCanvas() const;
    UiRect* ParentRect() const;

private:
    struct Affine {
        Vector2 Scale{1, 1};
        Vector2 Offset{0, 0};
        Vector2 Apply(const Vector2& p) const { return p * Scale + Offset; }
    };
    // Maps this element's own units (the units its LocalBox and its children are in) to screen.
    Affine ToScreenAffine() const;
    UiBox ParentBox() const;
};

} // namespace engine
