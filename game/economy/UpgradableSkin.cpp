/*
 * Activates a mounted part and optionally grows it in with two chained tweens, the second started
 * by the first one's completion.
 */
#include "game/economy/UpgradableSkin.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

// How long the settling tween after the grow-in runs.
constexpr float SettleSeconds = 0.3f;

void UpgradableSkin::Reflect(engine::TypeBuilder<UpgradableSkin>& t) {
    t.Field("_scale", &UpgradableSkin::_scale)
        .Field("_showDuration", &UpgradableSkin::_showDuration, engine::AtLeast(0))
        .Field("_placeInTank", &UpgradableSkin::_placeInTank);
}

void UpgradableSkin::Show(bool animate) {
    GetSceneObject().SetActive(true);
    // Without animation the part keeps the local scale it already has; _scale is not applied.
    if (!animate) return;
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3(0.0f));
    engine::tween::Scale(transform, _scale, _showDuration).OnComplete([this] {
        engine::tween::Scale(GetTransform(), _scale, SettleSeconds);
    });
}

void UpgradableSkin::Destroy() {
    // The engine:: qualifier is needed: inside this class a plain Destroy would name the member
    // function.
    engine::Destroy(GetSceneObject());
}

} // namespace game
