/*
 * Fills the reward pop-up from an offer's content and opens or closes it. The canvas group
 * controls whether presses get through, while the body plays the opening and closing. The watch
 * button's look comes from Show on a free use and from UpdateRewardButtonStatus on a paid one.
 */
#include "game/ui/RewardPopUpView.h"

#include "engine/scene/SceneObject.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/world/LoadChecks.h"

namespace game {

void RewardPopUpView::Reflect(engine::TypeBuilder<RewardPopUpView>& t) {
    t.Field("_canvasGroup", &RewardPopUpView::_canvasGroup)
        .Field("_icon", &RewardPopUpView::_icon)
        .Field("_titleLabel", &RewardPopUpView::_titleLabel)
        .Field("_descriptionLabel", &RewardPopUpView::_descriptionLabel)
        .Field("_acceptButtonLabel", &RewardPopUpView::_acceptButtonLabel)
        .Field("_uiContent", &RewardPopUpView::_uiContent)
        .Field("_rewardButton", &RewardPopUpView::_rewardButton)
        .Field("_declineButton", &RewardPopUpView::_declineButton)
        .Field("_beamRotator", &RewardPopUpView::_beamRotator)
        .Field("_finderTip", &RewardPopUpView::_finderTip)
        .OnLoaded(&RewardPopUpView::ValidateLoaded);
}

void RewardPopUpView::ValidateLoaded() {
    // Show and Hide use these references without testing them, so a new one needs a check here as
    // well as its line in Reflect.
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_icon), "_icon");
    RequireSet(*this, bool(_titleLabel), "_titleLabel");
    RequireSet(*this, bool(_descriptionLabel), "_descriptionLabel");
    RequireSet(*this, bool(_acceptButtonLabel), "_acceptButtonLabel");
    RequireSet(*this, bool(_uiContent), "_uiContent");
    RequireSet(*this, bool(_rewardButton), "_rewardButton");
    RequireSet(*this, bool(_declineButton), "_declineButton");
    RequireSet(*this, bool(_beamRotator), "_beamRotator");
    RequireSet(*this, bool(_finderTip), "_finderTip");
}

// The pop-up starts closed: its beam stands still until it shows.
void RewardPopUpView::OnWake() {
    _beamRotator->SetEnabled(false);
}

// The content is not const because reading its description may store the authored text as the
// shown one.
void RewardPopUpView::Show(RewardPopUpContent& content, bool isFirst) {
    _icon->Sprite = content.Sprite();
    _titleLabel->SetText(content.Title());
    _descriptionLabel->SetText(content.Description());
    // The paid label is written each time and replaced below on a free use, so no label from an
    // earlier offer stays behind.
    _acceptButtonLabel->SetText(content.AcceptButtonText());
    if (isFirst) {
        _acceptButtonLabel->SetText(content.FirstAcceptButtonText());
        _rewardButton->Enable(true);
    }
    CanvasGroupExtensions::Show(*_canvasGroup);
    _uiContent->Show();
    _beamRotator->SetEnabled(true);
    _finderTip->SetActive(isFirst);
}

void RewardPopUpView::Hide() {
    // One answer per show: no press reaches the buttons once one of them was pressed.
    _canvasGroup->Interactable = false;
    _uiContent->Hide([this] { CanvasGroupExtensions::Hide(*_canvasGroup); });
    // The beam stops now and not in the callback, so it stands still while the body scales out.
    _beamRotator->SetEnabled(false);
}

void RewardPopUpView::UpdateRewardButtonStatus(bool isReadyShow) {
    // A ready answer sets the paid icon, so this must not be called during a free show.
    _rewardButton->ShowReadiness(isReadyShow);
}

} // namespace game
