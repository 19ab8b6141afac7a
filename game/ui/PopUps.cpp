/*
 * Stores the sources behind the getters; Construct must run before a rate-us or consent pop-up is
 * requested.
 */
#include "game/ui/PopUps.h"

namespace game {

void PopUps::Construct(IRewardPopUpPresenter* rewardPopUp, IUIViewFactory* uiViewFactory) {
    _rewardPopUp = rewardPopUp;
    _uiViewFactory = uiViewFactory;
}

void PopUps::OnWake() {
    if (!_instance) _instance = this;
}

} // namespace game
