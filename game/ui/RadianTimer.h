#pragma once
// RadianTimer: the radial countdown that trigger zones and offer buttons show while the player
// waits. Begin(seconds) fades the widget in and fills its image from 0 to 1 (1 to 0 when
// reversed) over `seconds` of game time; in the first frame after the elapsed time has passed
// the length it fades out, empties the fill and raises Completed. Stop ends a countdown without
// Completed and fades out, keeping the fill where it stood.
//
// Rules: a new Begin restarts from 0 whatever runs; a countdown of 0 or fewer seconds shows a
// full fill and completes on the next frame, never inside Begin (so a caller can subscribe, or
// stop it, after calling Begin); no fill amount is ever NaN. The countdown is a routine of the
// widget's own object: deactivating the object ends it without Completed, and every enable
// starts the widget invisible (alpha 0). Owners subscribe Completed when enabled and remove the
// handler when disabled.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class RadianTimer : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<RadianTimer>& t);

    void Begin(float seconds);
    void Stop();
    engine::Event<> Completed;

protected:
    void OnEnable() override;

private:
    void ValidateLoaded();
    engine::Routine WaitingComplete(float seconds);
    void Complete();
    void FadeTo(float alpha);
    float FillOf(float progress) const { return _reverse ? 1.0f - progress : progress; }

    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.5f;
    bool _reverse = false;
    engine::RoutineHandle _waitingComplete;
    engine::Tween _fadeTweener;
};

} // namespace game
