/*
 * Runs the countdown as a single routine and the fades as a single tween, each kept in a handle so
 * that a new call can cancel the old one.
 */
#include "game/ui/RadianTimer.h"

#include "engine/loop/Time.h"
#include "engine/ui/UiTweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void RadianTimer::Reflect(engine::TypeBuilder<RadianTimer>& t) {
    t.Field("_fill", &RadianTimer::_fill)
        .Field("_canvasGroup", &RadianTimer::_canvasGroup)
        .Field("_fadeDuration", &RadianTimer::_fadeDuration)
        .Field("_reverse", &RadianTimer::_reverse)
        .OnLoaded(&RadianTimer::ValidateLoaded);
}

void RadianTimer::ValidateLoaded() {
    RequireSet(*this, bool(_fill), "_fill");
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
}

void RadianTimer::OnEnable() {
    _canvasGroup->Alpha = 0.0f;
}

void RadianTimer::Begin(float seconds) {
    // Two routines at once would both write the fill and both raise Completed.
    if (_waitingComplete) StopRoutine(_waitingComplete);
    FadeTo(1.0f);
    _waitingComplete = StartRoutine(WaitingComplete(seconds));
}

void RadianTimer::Stop() {
    if (_waitingComplete) StopRoutine(_waitingComplete);
    _waitingComplete = {};
    FadeTo(0.0f);
}

engine::Routine RadianTimer::WaitingComplete(float seconds) {
    // The negated form also catches NaN, for which a plain comparison is false.
    if (!(seconds > 0.0f)) {
        // Nothing to count (0, negative or not a number): a full fill, and the end next frame.
        _fill->SetFillAmount(FillOf(1.0f));
        co_await engine::NextFrame();
    } else {
        float elapsed = 0.0f;
        // For 1 second at 0.4 s a frame the sums are 0.4, 0.8 and 1.2; the third is still drawn,
        // and the loop ends a frame later.
        while (elapsed <= seconds) {
            elapsed += engine::Time::DeltaTime();
            _fill->SetFillAmount(FillOf(elapsed / seconds));
            co_await engine::NextFrame();
        }
    }
    // Cleared before Complete, so a Completed handler that calls Begin does not stop the very
    // routine it runs in.
    _waitingComplete = {};
    Complete();
}

void RadianTimer::Complete() {
    FadeTo(0.0f);
    _fill->SetFillAmount(0.0f);
    // Raised last: a Begin from a handler would otherwise be undone by the fade-out and the
    // emptied fill.
    Completed.Raise();
}

void RadianTimer::FadeTo(float alpha) {
    if (_fadeTweener.IsActive()) _fadeTweener.Kill();
    _fadeTweener = engine::tween::Fade(*_canvasGroup, alpha, _fadeDuration);
}

} // namespace game
