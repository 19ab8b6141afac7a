/*
 * Puts one offer on the shared reward pop-up and reports its answer once. Ask shows the pop-up and
 * subscribes; either answer first goes through Cancel, which unsubscribes, and is then raised as
 * this object's own event. A non-null _popUp means an answer is awaited.
 */
#include "game/ui/offers/RewardPopUpRequest.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/PopUps.h"
#include "game/ui/RewardPopUpContent.h"

namespace game {

bool RewardPopUpRequest::IsFree() const {
    // A key never written reads as 0 and so counts as free; OnWatched stores 1, while declining
    // leaves the free use untouched.
    return engine::Prefs::GetInt(_firstUseKey, 0) == 0;
}

bool RewardPopUpRequest::Ask(RewardPopUpContent& content) {
    IPopUps* popUps = PopUps::Instance();
    IRewardPopUpPresenter* popUp = popUps ? popUps->GetReward() : nullptr;
    if (!popUp) {
        engine::Log::Error("offer {0}: the scene has no reward pop-up to offer it on", _firstUseKey);
        return false;
    }
    popUp->Show(content, IsFree());
    if (_popUp) return true; // already listening: the one answer pays once
    _popUp = popUp;
    _popUp->Watched().Add(this, &RewardPopUpRequest::OnWatched);
    _popUp->Declined().Add(this, &RewardPopUpRequest::OnDeclined);
    return true;
}

void RewardPopUpRequest::Cancel() {
    if (!_popUp) return;
    _popUp->Watched().Remove(this, &RewardPopUpRequest::OnWatched);
    _popUp->Declined().Remove(this, &RewardPopUpRequest::OnDeclined);
    _popUp = nullptr;
}

void RewardPopUpRequest::OnWatched() {
    // Cancelling and storing the use come before the raise, so a handler that calls Ask again
    // subscribes afresh and is no longer offered a free use.
    Cancel();
    engine::Prefs::SetInt(_firstUseKey, 1);
    Watched.Raise();
}

void RewardPopUpRequest::OnDeclined() {
    Cancel();
    Declined.Raise();
}

} // namespace game
