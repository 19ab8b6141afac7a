#pragma once
// RewardPopUpView: the shared reward pop-up on the canvas: the offer's picture, title and
// description, the watch button with its label, the decline button, a turning beam behind the
// picture and a hint shown only on a free first use, in a body that scales in and out.
//
// Show fills it from the content and shows it (a free first use enables the watch button as free;
// a paid one leaves the button to the readiness poll). Hide stops it taking presses at once and
// scales the body out, hiding the group when the scale-out ends; a Show during the scale-out ends
// that scale-out, so the pop-up stays shown.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ui/RewardButtonView.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/ui/UIContent.h"
#include "game/world/Rotator.h"

namespace game {

class RewardPopUpView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RewardPopUpView>& t);

    void Show(RewardPopUpContent& content, bool isFirst);
    void Hide();
    void UpdateRewardButtonStatus(bool isReadyShow);
    RewardButtonView& RewardButton() const { return *_rewardButton; }
    engine::Button& DeclineButton() const { return *_declineButton; }

protected:
    void OnWake() override;

private:
    void ValidateLoaded();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _descriptionLabel;
    engine::Ref<engine::Text> _acceptButtonLabel;
    engine::Ref<UIContent> _uiContent;
    engine::Ref<RewardButtonView> _rewardButton;
    engine::Ref<engine::Button> _declineButton;
    engine::Ref<Rotator> _beamRotator;
    engine::Ref<engine::SceneObject> _finderTip;
};

} // namespace game
