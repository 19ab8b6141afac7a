/*
 * Switches a blocking rock wall on and takes it down again. Loading refuses a wall without rocks
 * or collider, yet both are held by Ref and may be destroyed later, so Show and Hide test them
 * again before use.
 */
#include "game/world/RockWall.h"

#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void RockWall::Reflect(engine::TypeBuilder<RockWall>& t) {
    t.Field("_rocks", &RockWall::_rocks).Field("_collider", &RockWall::_collider).OnLoaded(&RockWall::ValidateLoaded);
}

void RockWall::ValidateLoaded() {
    if (_rocks.empty()) FailLoadCheck(*this, "_rocks", "a rock wall needs at least one rock");
    for (size_t i = 0; i < _rocks.size(); ++i)
        if (!_rocks[i]) FailLoadCheck(*this, engine::Format("_rocks[{0}]", i), "the rock names no object");
    if (!_collider) FailLoadCheck(*this, "_collider", "a rock wall needs its blocking collider");
}

void RockWall::Show() {
    GetSceneObject().SetActive(true);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void RockWall::Hide(std::function<void()> hidden) {
    // Stays true until a live rock has taken the callback: with the first of three rocks
    // destroyed, the second carries it. From then on hidden has been moved from, and testing this
    // flag first keeps it from being used again.
    bool first = true;
    for (const engine::Ref<engine::SceneObject>& rock : _rocks) {
        if (!rock) continue;
        engine::Tween shrink = engine::tween::Scale(rock->GetTransform(), engine::Vector3(0.0f), HideSeconds)
                                   .SetEase(engine::Ease::Linear);
        // All rocks shrink together, so the first one's end is the wall's end.
        if (first && hidden) shrink.OnComplete(std::move(hidden));
        first = false;
    }
    if (first && hidden) hidden(); // no rock left to lower: the wall is down already
    // Switched off in the same call, so the way opens without waiting for the rocks to finish
    // shrinking.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

} // namespace game
