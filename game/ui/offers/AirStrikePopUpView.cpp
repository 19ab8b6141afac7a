/*
 * Draws the air-strike pop-up and times its close button. Show restarts the RenderButtons routine,
 * which sets the price and the buy button and then waits before growing the close button, while
 * the canvas group, the body and the beam are switched on beside it. The routine handle and the
 * tween are kept as members so that the next Show can stop what the last one left running.
 */
#include "game/ui/offers/AirStrikePopUpView.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/Yielder.h"
#include "game/ui/RewardButtonView.h"
#include "game/ui/UIContent.h"
#include "game/world/LoadChecks.h"
#include "game/world/Rotator.h"

namespace game {

void AirStrikePopUpView::Reflect(engine::TypeBuilder<AirStrikePopUpView>& t) {
    t.Field("_buyButton", &AirStrikePopUpView::_buyButton)
        .Field("_deniedButton", &AirStrikePopUpView::_deniedButton)
        .Field("_priceLabel", &AirStrikePopUpView::_priceLabel)
        .Field("_rewardButton", &AirStrikePopUpView::_rewardButton)
        .Field("_content", &AirStrikePopUpView::_content)
        .Field("_canvasGroup", &AirStrikePopUpView::_canvasGroup)
        .Field("_beamRotator", &AirStrikePopUpView::_beamRotator)
        .Field("_secondsBeforeShowCloseButton", &AirStrikePopUpView::_secondsBeforeShowCloseButton,
               engine::AtLeast(0))
        .OnLoaded(&AirStrikePopUpView::ValidateLoaded);
}

// The other methods follow these references without testing them, so a reference field added to
// the class needs its check here as well.
void AirStrikePopUpView::ValidateLoaded() {
    RequireSet(*this, bool(_buyButton), "_buyButton");
    RequireSet(*this, bool(_deniedButton), "_deniedButton");
    RequireSet(*this, bool(_priceLabel), "_priceLabel");
    RequireSet(*this, bool(_rewardButton), "_rewardButton");
    RequireSet(*this, bool(_content), "_content");
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_beamRotator), "_beamRotator");
}

// The pop-up starts closed: its beam stands still until it shows.
void AirStrikePopUpView::OnWake() {
    _beamRotator->SetEnabled(false);
}

void AirStrikePopUpView::Show(int price, int tokensCount) {
    // An earlier wait left running would bring the close button up by its own older clock, too
    // soon for this Show.
    if (_rendering) StopRoutine(_rendering);
    _rendering = StartRoutine(RenderButtons(price, tokensCount));
    CanvasGroupExtensions::Show(*_canvasGroup);
    _content->Show();
    _beamRotator->SetEnabled(true);
}

void AirStrikePopUpView::Hide() {
    // The group is hidden from the callback because hiding it at once would cut the scale-out
    // short.
    _content->Hide([this] { CanvasGroupExtensions::Hide(*_canvasGroup); });
    _beamRotator->SetEnabled(false);
}

void AirStrikePopUpView::UpdateRewardButtonStatus(bool isReadyShow) {
    _rewardButton->ShowReadiness(isReadyShow);
}

engine::Routine AirStrikePopUpView::RenderButtons(int price, int tokensCount) {
    engine::SceneObject& closeButton = _deniedButton->GetSceneObject();
    // A tween left from an earlier Show would go on changing the scale of the button being hidden
    // here.
    _closeButtonTween.Kill();
    closeButton.SetActive(false);
    _priceLabel->SetText(std::to_string(price));
    // Set once per Show: tokens gained while the pop-up is open do not enable the button until the
    // next one.
    _buyButton->Interactable = tokensCount >= price;
    co_await Yielder::WaitForSeconds(_secondsBeforeShowCloseButton);
    // The scale is zeroed before the button is activated, so it does not flash at full size ahead
    // of its growth.
    closeButton.GetTransform().SetLocalScale(engine::Vector3(0));
    _closeButtonTween = engine::tween::Scale(closeButton.GetTransform(), 1.0f, CloseButtonGrowSeconds)
                            .SetEase(engine::Ease::OutBack);
    closeButton.SetActive(true);
}

} // namespace game
