#pragma once
// AirStrikePopUpView: the air-strike pop-up on the canvas: the picture with its turning beam, the
// price on the buy button, the watch-an-ad button and the close button, in a body that scales in
// and out.
//
// Show renders the buttons and shows the pop-up: the buy button is interactable exactly when the
// carried tokens pay the price; the close button is hidden and appears _secondsBeforeShowCloseButton
// seconds of game time later, growing from nothing to full size in 0.5 s (out-back). A second
// Show starts that wait again. Hide scales the body out and hides the group when the scale-out
// ends; the beam stops at once. The watch button's look is the presenter's readiness poll's.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game {

class RewardButtonView;
class Rotator;
class UIContent;

class AirStrikePopUpView : public engine::Behaviour {
public:
    static constexpr float CloseButtonGrowSeconds = 0.5f;
    static void Reflect(engine::TypeBuilder<AirStrikePopUpView>& t);

    RewardButtonView& RewardButton() const { return *_rewardButton; }
    engine::Button& BuyButton() const { return *_buyButton; }
    engine::Button& CloseButton() const { return *_deniedButton; }

    void Show(int price, int tokensCount);
    void Hide();
    void UpdateRewardButtonStatus(bool isReadyShow);

protected:
    void OnWake() override;

private:
    void ValidateLoaded();
    engine::Routine RenderButtons(int price, int tokensCount);

    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _deniedButton;
    engine::Ref<engine::Text> _priceLabel;
    engine::Ref<RewardButtonView> _rewardButton;
    engine::Ref<UIContent> _content;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<Rotator> _beamRotator;
    float _secondsBeforeShowCloseButton = 0;
    engine::RoutineHandle _rendering;
    engine::Tween _closeButtonTween;
};

} // namespace game
