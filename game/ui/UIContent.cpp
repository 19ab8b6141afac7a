/*
 * Both directions run through ScaleTo and share one tween handle, which is how a new call finds
 * and ends the previous animation.
 */
#include "game/ui/UIContent.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void UIContent::Reflect(engine::TypeBuilder<UIContent>& t) {
    t.Field("_showDuration", &UIContent::_showDuration)
        .Field("_hideDuration", &UIContent::_hideDuration)
        .Field("_showEase", &UIContent::_showEase)
        .Field("_hideEase", &UIContent::_hideEase);
}

void UIContent::Show(std::function<void()> completed) {
    ScaleTo(0.0f, ShownScale, _showDuration, _showEase, std::move(completed));
}

void UIContent::Hide(std::function<void()> completed) {
    ScaleTo(1.0f, 0.0f, _hideDuration, _hideEase, std::move(completed));
}

void UIContent::ScaleTo(float from, float to, float duration, engine::Ease ease,
                        std::function<void()> completed) {
    // The old tween is killed before the scale is set, otherwise it could go on writing its own
    // values over the new start.
    _scaleTween.Kill();
    GetTransform().SetLocalScale(engine::Vector3(from));
    _scaleTween = engine::tween::Scale(GetTransform(), to, duration).SetEase(ease);
    // An empty function is not registered, since calling one would throw.
    if (completed) _scaleTween.OnComplete(std::move(completed));
}

} // namespace game
