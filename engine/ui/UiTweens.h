#pragma once
// Tweens of UI elements, on the tween core: fades of canvas groups and graphics (images and
// texts), fill amounts and anchored positions. The element is the tween's target, so its
// destruction ends the tween and kill-all / complete-all by the element find it.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

Tween Fade(CanvasGroup& group, float endAlpha, float duration);
Tween Fade(Graphic& graphic, float endAlpha, float duration);
Tween ColorTo(Graphic& graphic, const Color& end, float duration);
Tween FillAmount(Image& image, float end, float duration);
Tween AnchorPos(UiRect& rect, const Vector2& end, float duration);
// Shakes the anchored position about where it stands, as ShakePosition shakes a transform's
// (strength in canvas units; the shake stays in the canvas plane).
Tween ShakeAnchorPos(UiRect& rect, float duration, float strength, ShakeOptions options = {});

} // namespace engine::tween
