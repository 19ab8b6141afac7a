/*
 * Builds every UI tween from a getter, a setter, an end value and a duration, passing the
 * element's address to the tween core as the target. The lambdas hold that raw pointer, so they
 * may run only while the element lives.
 */
#include "engine/ui/UiTweens.h"

namespace engine::tween {

Tween Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return To<float>(g, [g] { return g->Alpha; }, [g](float a) { g->Alpha = a; }, endAlpha, duration);
}

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return To<float>(g, [g] { return g->Color.A; }, [g](float a) { g->Color.A = a; }, endAlpha, duration);
}

Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    // Writes the whole colour, alpha included, so beside a running Fade of the same graphic both
    // tweens write Color.A.
    return To<Color>(g, [g] { return g->Color; }, [g](Color c) { g->Color = c; }, end, duration);
}

Tween FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return To<float>(i, [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}

Tween AnchorPos(UiRect& rect, const Vector2& end, float duration) {
    UiRect* r = &rect;
    return To<Vector2>(r, [r] { return r->AnchoredPosition; }, [r](Vector2 p) { r->AnchoredPosition = p; }, end,
                       duration);
}

Tween ShakeAnchorPos(UiRect& rect, float duration, float strength, ShakeOptions options) {
    UiRect* r = &rect;
    // The shake core works in 3D: the position goes in with z = 0 and z is dropped on the way
    // back. A strength of 8 becomes (8, 8, 0).
    return ShakeValue(
        r, [r] { return Vector3(r->AnchoredPosition, 0); },
        [r](Vector3 p) { r->AnchoredPosition = Vector2(p.x, p.y); }, duration, Vector3(strength, strength, 0),
        options);
}

} // namespace engine::tween
