/*
 * Turns the calls of the loading presenter into tweens and text on the canvas. FillBar can be
 * awaited, so its caller is held until the bar arrives, while Hide returns at once and leaves the
 * rest to the fade's callback.
 */
#include "game/ui/LoadingScreenView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/world/LoadChecks.h"

namespace game {

void LoadingScreenView::Reflect(engine::TypeBuilder<LoadingScreenView>& t) {
    t.Field("_canvasGroup", &LoadingScreenView::_canvasGroup)
        .Field("_bar", &LoadingScreenView::_bar)
        .Field("_hideDuration", &LoadingScreenView::_hideDuration)
        .Field("_fillDuration", &LoadingScreenView::_fillDuration)
        .Field("_fillEase", &LoadingScreenView::_fillEase)
        .Field("_errorText", &LoadingScreenView::_errorText)
        .OnLoaded(&LoadingScreenView::ValidateLoaded);
}

void LoadingScreenView::ValidateLoaded() {
    // The methods below use these three references without a null test, so they are checked once
    // at load.
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_bar), "_bar");
    RequireSet(*this, bool(_errorText), "_errorText");
}

void LoadingScreenView::Show() {
    CanvasGroupExtensions::Show(*_canvasGroup);
}

engine::Task<> LoadingScreenView::FillBar(float value) {
    // The duration is the same for a short and a long way: at the default 0.35 s, ten awaited
    // steps add about 3.5 s to a load.
    engine::Tween fill = engine::tween::FillAmount(*_bar, value, _fillDuration).SetEase(_fillEase);
    co_await fill.EndSignal();
}

void LoadingScreenView::ShowError(const std::string& text) {
    // The text is set before the object is activated, so it does not appear with its old content.
    _errorText->SetText(text);
    _errorText->GetSceneObject().SetActive(true);
}

void LoadingScreenView::Hide() {
    engine::tween::Fade(*_canvasGroup, 0.0f, _hideDuration).OnComplete([this] {
        engine::Destroy(GetSceneObject());
    });
}

} // namespace game
