/*
 * Shows an arrow, turns it toward a target each frame and hides it on arrival. Show starts the
 * PointToTarget routine, which calls Hide itself when the target is near. _pointToTarget and
 * _scaleArrow hold the running routine and the hide tween, so that a new Show can end both before
 * it starts over.
 */
#include "game/world/TutorialArrow.h"

#include "engine/tween/Tweens.h"
#include "game/core/TransformExtensions.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {
namespace tween = engine::tween;

void TutorialArrow::Reflect(engine::TypeBuilder<TutorialArrow>& t) {
    t.Field("_arrow", &TutorialArrow::_arrow)
        .Field("_hideDistance", &TutorialArrow::_hideDistance)
        .OnLoaded(&TutorialArrow::CheckLoaded);
}

void TutorialArrow::CheckLoaded() {
    if (!_arrow) FailLoadCheck(*this, "_arrow", "the arrow's pivot has no arrow to show");
}

engine::SceneObject& TutorialArrow::Arrow() const {
    return RequiredPart(_arrow, *this, "TutorialArrow", "arrow");
}

void TutorialArrow::Show(engine::Transform& target, std::function<void()> completed) {
    if (_pointToTarget) StopRoutine(_pointToTarget);
    // A hide under way ends at once and switches the arrow off before it pops in again.
    _scaleArrow.Kill(true);
    engine::SceneObject& arrow = Arrow();
    arrow.SetActive(true);
    arrow.GetTransform().SetLocalScale(engine::Vector3(0));
    tween::Scale(arrow.GetTransform(), 1.0f, PopInSeconds).SetEase(engine::Ease::OutBack);
    // The routine gets a Ref to the target's object, since a plain Transform reference would
    // dangle if the target were destroyed between frames.
    _pointToTarget = StartRoutine(PointToTarget(&target.GetSceneObject(), std::move(completed)));
}

void TutorialArrow::Hide() {
    engine::SceneObject& arrow = Arrow();
    // Starts the shrink from full size, whatever scale the arrow had.
    arrow.GetTransform().SetLocalScale(engine::Vector3(1));
    // The tween dies with the arrow's object, so the callback never outlives it.
    _scaleArrow = tween::Scale(arrow.GetTransform(), 0.0f, HideSeconds).OnComplete([&arrow] {
        arrow.SetActive(false);
    });
}

engine::Routine TutorialArrow::PointToTarget(engine::Ref<engine::SceneObject> target,
                                             std::function<void()> completed) {
    engine::Transform& pivot = GetTransform();
    while (engine::SceneObject* t = target.Get()) {
        const engine::Vector3 point = t->GetTransform().Position();
        // The distance is measured in all three axes, so height counts, although the turn ignores
        // it. With a limit of 20, a target at 20 hides the arrow and one at 20.5 does not.
        if (glm::distance(pivot.Position(), point) <= _hideDistance) {
            // Hiding comes before the callback, so whatever the callback does with the arrow is
            // not undone by this hide.
            Hide();
            if (completed) completed();
            co_return;
        }
        TransformExtensions::LookAtXZ(pivot, point);
        co_await engine::NextFrame();
    }
}

} // namespace game
