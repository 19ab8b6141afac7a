/*
 * Scales a ring in and out, with one tween handle shared by both directions.
 */
#include "game/units/TargetCircle.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void TargetCircle::Reflect(engine::TypeBuilder<TargetCircle>& t) {
    t.Field("_showDuration", &TargetCircle::_showDuration, engine::AtLeast(0))
        .Field("_hideDuration", &TargetCircle::_hideDuration, engine::AtLeast(0));
}

void TargetCircle::OnWake() {
    // A circle whose first activation is its first Show stays up.
    if (!_showing) GetSceneObject().SetActive(false);
}

void TargetCircle::Show() {
    // The first activation can run OnWake inside SetActive; the flag tells it not to switch the
    // object straight off again.
    _showing = true;
    GetSceneObject().SetActive(true);
    _showing = false;
    // An unfinished Hide must end here, or its completion would deactivate the circle just shown.
    _tween.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({0, 0, 0});
    _tween = engine::tween::Scale(transform, 1.0f, _showDuration).SetEase(engine::Ease::OutBack);
}

void TargetCircle::Hide() {
    _tween.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({1, 1, 1});
    _tween = engine::tween::Scale(transform, 0.0f, _hideDuration).OnComplete([this] {
        GetSceneObject().SetActive(false);
    });
}

} // namespace game
