#include "engine/ui/Graphic.h"

#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::ValidateLoaded() {
    SetFillAmount(_fillAmount);
    SpriteLibrary::CheckLoaded(Sprite, "Sprite");
}

void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : math::Clamp01(amount); }

std::vector<Vector2> Image::FilledPolygon() const {
    UiRect* rect = Rect();
    return rect ? FilledPolygon(rect->ScreenBox()) : std::vector<Vector2>{};
}

std::vector<Vector2> Image::FilledPolygon(const UiBox& b) const {
    if (b.Empty()) return {};
    const Vector2 lo = b.Min, hi = b.Max;
    if (Type == ImageType::Simple || _fillAmount >= 1.0f)
        return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    if (_fillAmount <= 0.0f) return {};
    const float f = _fillAmount;
    if (FillMethod == engine::FillMethod::Horizontal) {
        float w = (hi.x - lo.x) * f;
        float x0 = FillOrigin == 1 ? hi.x - w : lo.x, x1 = x0 + w;
        return {{x0, lo.y}, {x1, lo.y}, {x1, hi.y}, {x0, hi.y}};
    }
    if (FillMethod == engine::FillMethod::Vertical) {
        float h = (hi.y - lo.y) * f;
        float y0 = FillOrigin == 1 ? hi.y - h : lo.y, y1 = y0 + h;
        return {{lo.x, y0}, {hi.x, y0}, {hi.x, y1}, {lo.x, y1}};
    }
    // Radial 360: a fan from the centre, starting at the origin side's midpoint, sweeping f of a
    // full turn. The polygon is clipped to the rectangle by projecting each ray onto its border.
    const Vector2 c = b.Center();
    const Vector2 half = (hi - lo) * 0.5f;
    // Start angles (radians, counter-clockwise from +x): bottom, right, top, left.
    const float starts[] = {-math::Pi / 2, 0.0f, math::Pi / 2, math::Pi};
    const float start = starts[std::clamp(FillOrigin, 0, 3)];
    const float sweep = 2 * math::Pi * f * (FillClockwise ? -1.0f : 1.0f);
    auto border = [&](float a) {
        Vector2 d(std::cos(a), std::sin(a));
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    std::vector<Vector2> poly{c};
    const int segments = std::max(2, int(std::ceil(64 * f)));
    for (int i = 0; i <= segments; ++i) poly.push_back(border(start + sweep * float(i) / float(segments)));
    return poly;
}

} // namespace engine
