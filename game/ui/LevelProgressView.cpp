/*
 * Binds the progress bar's parts to content fields, checks them through a load hook, and forwards
 * value and visibility changes to the slider and canvas group.
 */
#include "game/ui/LevelProgressView.h"

#include "engine/core/Format.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/world/LoadChecks.h"

namespace game {

void LevelProgressView::Reflect(engine::TypeBuilder<LevelProgressView>& t) {
    t.Field("_slider", &LevelProgressView::_slider)
        .Field("_squadIcons", &LevelProgressView::_squadIcons)
        .Field("_finishIcon", &LevelProgressView::_finishIcon)
        .Field("_canvasGroup", &LevelProgressView::_canvasGroup)
        .OnLoaded(&LevelProgressView::ValidateLoaded);
}

void LevelProgressView::ValidateLoaded() {
    RequireSet(*this, bool(_slider), "_slider");
    RequireSet(*this, bool(_finishIcon), "_finishIcon");
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    // An empty icon list passes; a null entry is named by its index, so the third icon is checked
    // as _squadIcons[2].
    for (size_t i = 0; i < _squadIcons.size(); ++i)
        RequireSet(*this, bool(_squadIcons[i]), engine::Format("_squadIcons[{0}]", i));
}

void LevelProgressView::OnWake() {
    _slider->SetValue(0.0f);
    _slider->MaxValue = 1.0f;
}

void LevelProgressView::Show() {
    CanvasGroupExtensions::Show(*_canvasGroup);
}

void LevelProgressView::Hide() {
    CanvasGroupExtensions::Hide(*_canvasGroup);
}

// Nothing is clamped here: the presenter sends no value below 0, and 1 - d^2 / D^2 cannot exceed
// 1.
void LevelProgressView::ChangeValue(float value) {
    _slider->SetValue(value);
}

} // namespace game
