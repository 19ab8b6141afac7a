/*
 * Shows capture progress on a filled image and fades the group that holds it. The two fill methods
 * map a shrinking squared distance onto the lower and upper half of the bar, so both need the same
 * maximum.
 */
#include "game/world/FlagpoleProgressBar.h"

#include "engine/ui/UiTweens.h"
#include "game/world/LoadChecks.h"

namespace game {

void FlagpoleProgressBar::Reflect(engine::TypeBuilder<FlagpoleProgressBar>& t) {
    t.Field("_bar", &FlagpoleProgressBar::_bar)
        .Field("_canvasGroup", &FlagpoleProgressBar::_canvasGroup)
        .Field("_fadeDuration", &FlagpoleProgressBar::_fadeDuration, engine::AtLeast(0))
        .OnLoaded(&FlagpoleProgressBar::CheckLoaded);
}

void FlagpoleProgressBar::CheckLoaded() {
    RequireSet(*this, bool(_bar), "_bar");
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
}

void FlagpoleProgressBar::OnWake() {
    _canvasGroup->Alpha = 0.0f;
}

void FlagpoleProgressBar::Fade(float alpha) {
    // Without the kill, two tweens would write the same alpha.
    if (_fadeTweener.IsActive()) _fadeTweener.Kill();
    _fadeTweener = engine::tween::Fade(*_canvasGroup, alpha, _fadeDuration);
}

void FlagpoleProgressBar::FillFirstHalf(float progress, float maxProgress) {
    // With a maximum of 32, a flag 2 units from the bottom gives 0.5 - 4 / 32 = 0.375.
    _bar->SetFillAmount(0.5f - progress / maxProgress);
}

void FlagpoleProgressBar::FillSecondHalf(float progress, float maxProgress) {
    _bar->SetFillAmount(1.0f - progress / maxProgress);
}

} // namespace game
