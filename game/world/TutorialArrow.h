#pragma once
// TutorialArrow: the world-space arrow beside the commander (its pivot rides with him) that points
// the way to a target and disappears when he gets near it.
//
// Show pops the arrow in (out-back, 1 s) and starts the pointing routine: each frame, from the
// first at once, the pivot faces the target on the ground plane while it is farther than
// `_hideDistance`; at that distance or closer the arrow hides and `completed` runs, once. A new
// Show replaces the target: the previous routine stops and its `completed` never runs. Hide only
// shrinks the arrow away (0.4 s, then it is switched off): a routine still running keeps turning
// the hidden arrow and still hides it again and calls `completed` when the commander arrives. A
// target destroyed while pointed at ends the routine without a call.
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

class TutorialArrow : public engine::Behaviour {
public:
    static constexpr float PopInSeconds = 1;
    static constexpr float HideSeconds = 0.4f;

    // Content fields: "_arrow" (the visible child, required), "_hideDistance" (default 20).
    static void Reflect(engine::TypeBuilder<TutorialArrow>& t);

    // `completed` may be empty.
    void Show(engine::Transform& target, std::function<void()> completed);
    void Hide();

private:
    engine::Routine PointToTarget(engine::Ref<engine::SceneObject> target, std::function<void()> completed);
    engine::SceneObject& Arrow() const;
    void CheckLoaded();

    engine::Ref<engine::SceneObject> _arrow;
    float _hideDistance = 20;
    engine::RoutineHandle _pointToTarget;
    engine::Tween _scaleArrow;
};

} // namespace game
