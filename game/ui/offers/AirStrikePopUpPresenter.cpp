/*
 * Turns the pop-up's buttons and the answer of a rewarded ad into Bought, Declined or a plain
 * close. Show keeps the config, starts the readiness poll and hooks up the buttons; the handlers
 * then lead to Hide, which takes every handler off again through Dispose. Two flags record which
 * handlers are on, so adding and removing stay paired whatever the order of calls.
 */
#include "game/ui/offers/AirStrikePopUpPresenter.h"

#include "game/ads_analytics/AdPlacements.h"
#include "game/ui/RewardButtonView.h"
#include "game/ui/RewardModel.h"
#include "game/ui/offers/AirStrikeOfferConfig.h"

namespace game {

AirStrikePopUpPresenter::AirStrikePopUpPresenter(AirStrikePopUpView* view, AirStrikePopUpModel* model,
                                                 RewardModel* reward, IGameEngine* gameEngine,
                                                 IInputService* inputService)
    : _view(view), _model(model), _reward(reward), _gameEngine(gameEngine), _inputService(inputService),
      _checkingRewardAvailable([this] { return _model->IsRewardReady(); },
                               [this](bool isReadyShow) { _view->UpdateRewardButtonStatus(isReadyShow); },
                               DelayBetweenUpdateButtons) {
}

void AirStrikePopUpPresenter::Show(AirStrikeOfferConfig& config) {
    // Only the address is kept, and the buy handler reads Price through it after Hide, so the
    // config must outlive the open pop-up.
    _config = &config;
    _view->Show(config.Price, _model->TokensCount());
    _checkingRewardAvailable.Start(*_gameEngine);
    ListenToButtons(true);
}

void AirStrikePopUpPresenter::Hide() {
    _view->Hide();
    _inputService->Enable();
    // This drops the reward handlers too, so an ad answered after the pop-up was hidden raises no
    // Bought.
    Dispose();
}

void AirStrikePopUpPresenter::Dispose() {
    ListenToButtons(false);
    ListenToReward(false);
}

void AirStrikePopUpPresenter::OnBuyButtonClicked() {
    // Hiding comes first, so Bought's listeners run with the pop-up closed and its handlers off; a
    // refused purchase closes it as well, with no event.
    Hide();
    if (_model->TryBuy(_config->Price)) _bought.Raise();
}

void AirStrikePopUpPresenter::OnRewardButtonClicked() {
    // Tested before the ad starts, so the player does not watch one with no squad to strike.
    if (!_model->CanLaunchRocket()) return;
    if (_reward->TryShowRewarded(AdPlacements::InstantAirStrike.Type,
                                 AdPlacements::InstantAirStrike.Placement)) {
        ListenToReward(true);
        return;
    }
    // Raised while the pop-up is still open, unlike Bought, which both of its paths raise after
    // Hide.
    _declined.Raise();
    Hide();
}

void AirStrikePopUpPresenter::OnCloseButtonClicked() {
    Hide();
    _reward->ShowInterstitialIfReady(AdPlacements::InstantAirStrike.Placement);
}

void AirStrikePopUpPresenter::OnWatched() {
    ListenToReward(false);
    Hide();
    _bought.Raise();
}

// Closed before its reward: the pop-up stays open for another try.
void AirStrikePopUpPresenter::OnDismissed() {
    ListenToReward(false);
}

void AirStrikePopUpPresenter::ListenToButtons(bool listen) {
    // Repeated calls stop here: a second Show adds no second set of handlers, and a Dispose after
    // Hide has nothing left to remove.
    if (listen == _listeningToButtons) return;
    _listeningToButtons = listen;
    if (listen) {
        _view->RewardButton().Clicked.Add(this, &AirStrikePopUpPresenter::OnRewardButtonClicked);
        _view->BuyButton().OnClick.AddListener(this, &AirStrikePopUpPresenter::OnBuyButtonClicked);
        _view->CloseButton().OnClick.AddListener(this, &AirStrikePopUpPresenter::OnCloseButtonClicked);
    } else {
        _view->RewardButton().Clicked.Remove(this, &AirStrikePopUpPresenter::OnRewardButtonClicked);
        _view->BuyButton().OnClick.RemoveListener(this, &AirStrikePopUpPresenter::OnBuyButtonClicked);
        _view->CloseButton().OnClick.RemoveListener(this, &AirStrikePopUpPresenter::OnCloseButtonClicked);
    }
}

void AirStrikePopUpPresenter::ListenToReward(bool listen) {
    if (listen == _listeningToReward) return;
    _listeningToReward = listen;
    if (listen) {
        _reward->Watched.Add(this, &AirStrikePopUpPresenter::OnWatched);
        _reward->Dismissed.Add(this, &AirStrikePopUpPresenter::OnDismissed);
    } else {
        _reward->Watched.Remove(this, &AirStrikePopUpPresenter::OnWatched);
        _reward->Dismissed.Remove(this, &AirStrikePopUpPresenter::OnDismissed);
    }
}

} // namespace game
