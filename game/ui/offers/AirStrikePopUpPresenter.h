#pragma once
// AirStrikePopUpPresenter: the air-strike pop-up's logic. Show(config) shows the view with the
// price and the carried tokens, (re)starts the one readiness poll and listens to the three
// buttons until the pop-up hides:
// - buy: hides; when the model's TryBuy pays the price (a squad alive, tokens enough), Bought;
// - watch (raised only while the watch button is enabled): nothing while no squad is alive;
//   else the rewarded ad "rewarded.instant.airstrike" for "get_airstrike_offer". When it starts
//   the pop-up stays open while it plays; when none is ready, Declined and the pop-up hides;
// - close: hides, then an interstitial for "get_airstrike_offer" when its unit allows one.
//
// The presenter listens to the shared reward model only from its own watch press that started an
// ad until that ad's answer: watched, it hides and raises Bought; closed early, it stops listening
// and stays open (watch again, buy or close). So an ad of the shared reward pop-up, which may open
// while this one is open, never buys an air strike.
//
// The readiness poll sets the watch button's look at once and then every 2 s of game time; it is
// never stopped, only replaced by the next Show, so at most one runs. Opening leaves input as it
// is; Hide enables it, whatever it was before.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Routine.h"
#include "game/core/ICoroutineRunner.h"
#include "game/core/IInputService.h"
#include "game/ui/IPopUps.h"
#include "game/ui/RewardReadinessPoll.h"
#include "game/ui/offers/AirStrikePopUpModel.h"
#include "game/ui/offers/AirStrikePopUpView.h"

namespace game {

class RewardModel;

class AirStrikePopUpPresenter : public IAirStrikePopUpPresenter, public engine::di::IDisposable {
public:
    static constexpr float DelayBetweenUpdateButtons = RewardReadinessPoll::PopUpPeriod;
    using Contracts = engine::di::Contracts<IAirStrikePopUpPresenter, engine::di::IDisposable>;
    using Inject = engine::di::Inject<AirStrikePopUpView*, AirStrikePopUpModel*, RewardModel*, IGameEngine*,
                                      IInputService*>;
    AirStrikePopUpPresenter(AirStrikePopUpView* view, AirStrikePopUpModel* model, RewardModel* reward,
                            IGameEngine* gameEngine, IInputService* inputService);

    engine::Event<>& Bought() override { return _bought; }
    engine::Event<>& Declined() override { return _declined; }
    void Show(AirStrikeOfferConfig& config) override;
    void Hide() override;
    // Removes every handler the pop-up added (the container calls it at teardown too).
    void Dispose() override;

private:
    void OnRewardButtonClicked();
    void OnBuyButtonClicked();
    void OnCloseButtonClicked();
    void OnWatched();
    void OnDismissed();
    void ListenToButtons(bool listen);
    void ListenToReward(bool listen);

    engine::Ref<AirStrikePopUpView> _view;
    AirStrikePopUpModel* _model;
    RewardModel* _reward;
    IGameEngine* _gameEngine;
    IInputService* _inputService;
    AirStrikeOfferConfig* _config = nullptr;
    RewardReadinessPoll _checkingRewardAvailable;
    bool _listeningToButtons = false;
    bool _listeningToReward = false;
    engine::Event<> _bought;
    engine::Event<> _declined;
};

} // namespace game
