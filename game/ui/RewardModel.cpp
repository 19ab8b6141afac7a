/*
 * Turns the rewarded unit's events into one answer for each started ad. _answered starts true,
 * meaning no request is open; a show clears it and the first answer sets it again. _listening is
 * kept apart from it, because the subscription lasts until Hidden even when the reward was
 * answered earlier.
 */
#include "game/ui/RewardModel.h"

namespace game {

bool RewardModel::IsRewardReady() {
    return _advertisingService->Rewarded().CanShow();
}

bool RewardModel::TryShowRewarded(const std::string& typeAd, const std::string& placement) {
    if (!IsRewardReady()) return false;
    // A request still waiting for its ad's end gets its answer now: one answer each.
    if (!_answered) Answer(Dismissed);
    _placement = placement;
    _answered = false;
    _advertisingService->Rewarded().Show(typeAd, placement);
    Listen(true);
    return true;
}

void RewardModel::ShowInterstitialIfReady(const std::string& placement) {
    IInterstitialAd& interstitial = _advertisingService->Interstitial();
    if (interstitial.IsCanShow()) interstitial.Show("interstitial.rewarded.popup.close", placement);
}

void RewardModel::OnRewardedWatched(const std::string& placement) {
    if (_answered) return;
    Answer(placement == _placement ? Watched : Dismissed);
}

void RewardModel::OnRewardedHidden() {
    Listen(false);
    // After a reward the request is already answered, so Hidden then only ends the subscription.
    if (!_answered) Answer(Dismissed);
}

void RewardModel::Answer(engine::Event<>& answer) {
    // Set before raising: a handler may start another ad, and setting it afterwards would mark
    // that new request as answered.
    _answered = true;
    answer.Raise();
}

void RewardModel::Listen(bool listen) {
    if (listen == _listening) return;
    _listening = listen;
    IRewardedAd& rewarded = _advertisingService->Rewarded();
    if (listen) {
        rewarded.Watched().Add(this, &RewardModel::OnRewardedWatched);
        rewarded.Hidden().Add(this, &RewardModel::OnRewardedHidden);
    } else {
        rewarded.Watched().Remove(this, &RewardModel::OnRewardedWatched);
        rewarded.Hidden().Remove(this, &RewardModel::OnRewardedHidden);
    }
}

} // namespace game
