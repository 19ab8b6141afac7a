#pragma once
// TargetCircle: the ring under a unit that marks it as the commander's current target. It keeps
// its object inactive until shown. Show activates it and pops it in from scale 0 to 1 over
// _showDuration with a slight overshoot (out-back); Hide shrinks it from 1 to 0 over
// _hideDuration and then deactivates it. Each call kills the running animation first, so a second
// Show restarts the pop-in from 0. The circle is a child object of its unit.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class TargetCircle : public engine::Component {
public:
    // Content fields: "_showDuration", "_hideDuration" (seconds).
    static void Reflect(engine::TypeBuilder<TargetCircle>& t);

    void Show();
    void Hide();

protected:
    void OnWake() override;

private:
    float _showDuration = 0.3f;
    float _hideDuration = 0.2f;
    engine::Tween _tween;
    bool _showing = false;
};

} // namespace game
