#pragma once
// RewardPopUpPresenter: the one shared reward pop-up that offers use through PopUps.GetReward().
// A caller calls Show(content, isFirst), then subscribes Watched and Declined and removes both on
// either answer. Each Show gets exactly one answer, shared by every caller subscribed when it
// comes (a second Show while the pop-up is open replaces its content):
// - watch on a free first use: Watched at once, no ad;
// - watch on a paid show: the rewarded ad of the content's type and placement; Watched when its
//   reward came, Declined when it ended without (the reward model's answer); Declined at once
//   when no ad was ready;
// - decline: Declined.
// The first press closes the pop-up: until the next Show it takes no further press, so a second
// tap never starts a second ad nor answers while the first ad plays. The presenter listens to the
// reward model only from a paid watch that started an ad until that ad's answer, so an ad started
// elsewhere (the air-strike pop-up) never answers this pop-up's callers.
//
// While a paid show is open a poll every 2 s of game time (standing still with the clock) shows
// on the watch button whether an ad is ready. Input is off while the pop-up is open, and on again
// when it hides, whatever it was before.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Routine.h"
#include "game/core/ICoroutineRunner.h"
#include "game/core/IInputService.h"
#include "game/ui/IPopUps.h"
#include "game/ui/RewardModel.h"
#include "game/ui/RewardPopUpView.h"
#include "game/ui/RewardReadinessPoll.h"

namespace game {

class RewardPopUpPresenter : public IRewardPopUpPresenter,
                             public engine::di::IInitializable,
                             public engine::di::IDisposable {
public:
    static constexpr float DelayBetweenUpdateButtons = RewardReadinessPoll::PopUpPeriod;
    using Contracts =
        engine::di::Contracts<IRewardPopUpPresenter, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Inject<RewardPopUpView*, RewardModel*, IInputService*, IGameEngine*>;
    RewardPopUpPresenter(RewardPopUpView* view, RewardModel* model, IInputService* inputService,
                         IGameEngine* gameEngine);

    void Initialize() override;
    void Dispose() override;

    engine::Event<>& Watched() override { return _watched; }
    engine::Event<>& Declined() override { return _declined; }
    void Show(RewardPopUpContent& content, bool isFirst) override;
    void Hide() override;

private:
    void OnRewardButtonClicked();
    void OnDeclineButtonClicked();
    void OnModelWatched();
    void OnModelDismissed();
    void ListenToModel(bool listen);

    engine::Ref<RewardPopUpView> _view;
    RewardModel* _model;
    IInputService* _inputService;
    IGameEngine* _gameEngine;
    bool _isFirst = false;
    engine::Ref<RewardPopUpContent> _content;
    RewardReadinessPoll _checkingRewardAvailable;
    bool _listeningToModel = false;
    engine::EventToken _declineToken = 0;
    engine::Event<> _watched;
    engine::Event<> _declined;
};

} // namespace game
