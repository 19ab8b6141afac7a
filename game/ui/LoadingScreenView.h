#pragma once
// LoadingScreenView: the loading screen on the canvas: a full-screen group with the progress
// bar. FillBar tweens the bar's fill to a value and completes with the tween; Hide fades the whole
// screen out and then destroys its scene object, so the screen is gone until the scene loads again.
// While it fades it still covers what lies under it. ShowError puts a plain text over the screen
// for a failure the game cannot start past; the screen stays.
#include "engine/content/TypeBuilder.h"
#include "engine/loop/Behaviour.h"
#include "engine/loop/Task.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class LoadingScreenView : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LoadingScreenView>& t);

    void Show();
    engine::Task<> FillBar(float value);
    void Hide();
    void ShowError(const std::string& text);
    float BarValue() const { return _bar->FillAmount(); }

private:
    void ValidateLoaded();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::Text> _errorText;
    float _hideDuration = 1.0f;
    float _fillDuration = 0.35f;
    engine::Ease _fillEase = engine::Ease::Linear;
};

} // namespace game
