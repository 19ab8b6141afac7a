/*
 * Plays two independent animations on a card: a streak copied from a template that travels and is
 * then destroyed, and a two-step scale of the card itself. Neither waits for the other, so with
 * the default durations the streak takes 0.5 s and the scaling 0.2 + 0.2 = 0.4 s.
 */
#include "game/economy/UnlockSkinEffect.h"

#include "engine/scene/Instantiate.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void UnlockSkinEffect::Reflect(engine::TypeBuilder<UnlockSkinEffect>& t) {
    t.Field("_blinkTemplate", &UnlockSkinEffect::_blinkTemplate)
        .Field("_xPositionBlinkEffect", &UnlockSkinEffect::_xPositionBlinkEffect)
        .Field("_blinkDuration", &UnlockSkinEffect::_blinkDuration, engine::AtLeast(0))
        .Field("_scale", &UnlockSkinEffect::_scale)
        .Field("_scaleDuration", &UnlockSkinEffect::_scaleDuration, engine::AtLeast(0))
        .OnLoaded(&UnlockSkinEffect::CheckLoaded);
}

void UnlockSkinEffect::CheckLoaded() {
    RequireSet(*this, bool(_blinkTemplate), "_blinkTemplate");
}

void UnlockSkinEffect::Play() {
    engine::SceneObject& blink = engine::Instantiate(*_blinkTemplate, &GetTransform());
    engine::SceneObject* streak = &blink;
    auto gone = [streak] { engine::Destroy(streak); };
    // A streak with a UiRect is moved by its anchored position and keeps its own y; one without is
    // moved by local x. Either way the completion callback destroys the copy, never the template.
    if (auto* rect = blink.GetComponent<engine::UiRect>())
        engine::tween::AnchorPos(*rect, {_xPositionBlinkEffect, rect->AnchoredPosition.y}, _blinkDuration).OnComplete(gone);
    else
        engine::tween::MoveLocalX(blink.GetTransform(), _xPositionBlinkEffect, _blinkDuration).OnComplete(gone);
    // Both targets are absolute scales, so the card ends at SettledScale whatever scale it had
    // before.
    engine::tween::NewSequence()
        .Append(engine::tween::Scale(GetTransform(), _scale, _scaleDuration))
        .Append(engine::tween::Scale(GetTransform(), SettledScale, _scaleDuration));
}

} // namespace game
