/*
 * Turns two button presses into absolute time scales, listening to both buttons only while
 * enabled. Both handlers go through SetUnlessHeld, so one check decides whether a press may touch
 * the clock.
 */
#include "game/devtools/TimeScaleService.h"

#include "engine/loop/Time.h"
#include "game/world/LoadChecks.h"

namespace game {

void TimeScaleService::Reflect(engine::TypeBuilder<TimeScaleService>& t) {
    t.Field("_changeTimeScale", &TimeScaleService::_changeTimeScale)
        .Field("_resetTimeScale", &TimeScaleService::_resetTimeScale)
        .OnLoaded(&TimeScaleService::CheckLoaded);
}

void TimeScaleService::CheckLoaded() {
    RequireSet(*this, bool(_changeTimeScale), "_changeTimeScale");
    RequireSet(*this, bool(_resetTimeScale), "_resetTimeScale");
}

void TimeScaleService::OnEnable() {
    _changeTimeScale->OnClick.AddListener(this, &TimeScaleService::OnChangeClicked);
    _resetTimeScale->OnClick.AddListener(this, &TimeScaleService::OnResetClicked);
}

void TimeScaleService::OnDisable() {
    _changeTimeScale->OnClick.RemoveListener(this, &TimeScaleService::OnChangeClicked);
    _resetTimeScale->OnClick.RemoveListener(this, &TimeScaleService::OnResetClicked);
}

void TimeScaleService::OnChangeClicked() {
    // The scale is set, not multiplied: a second press at 2 leaves it at 2, not 4.
    SetUnlessHeld(FastTimeScale);
}

void TimeScaleService::OnResetClicked() {
    SetUnlessHeld(NormalTimeScale);
}

// The scale is read at each press, and a refused press is dropped, not remembered: it has no
// effect once the clock runs again.
void TimeScaleService::SetUnlessHeld(float scale) {
    // The ad units own a time scale of 0 and give the clock back when the ad closes.
    if (engine::Time::TimeScale() == 0.0f) return;
    engine::Time::SetTimeScale(scale);
}

} // namespace game
