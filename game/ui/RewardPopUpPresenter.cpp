/*
 * Runs the reward pop-up from Show to its answer. A press first hides the pop-up, then either
 * raises an answer at once or starts an ad and waits for the model's event. _isFirst and _content,
 * set by Show, decide which path the watch button takes.
 */
#include "game/ui/RewardPopUpPresenter.h"

namespace game {

RewardPopUpPresenter::RewardPopUpPresenter(RewardPopUpView* view, RewardModel* model,
                                           IInputService* inputService, IGameEngine* gameEngine)
    : _view(view), _model(model), _inputService(inputService), _gameEngine(gameEngine),
      _checkingRewardAvailable([this] { return _model->IsRewardReady(); },
                               [this](bool isReadyShow) { _view->UpdateRewardButtonStatus(isReadyShow); },
                               DelayBetweenUpdateButtons) {
}

void RewardPopUpPresenter::Initialize() {
    _view->RewardButton().Clicked.Add(this, &RewardPopUpPresenter::OnRewardButtonClicked);
    _declineToken = _view->DeclineButton().OnClick.AddListener([this] { OnDeclineButtonClicked(); });
}

void RewardPopUpPresenter::Dispose() {
    _view->RewardButton().Clicked.Remove(this, &RewardPopUpPresenter::OnRewardButtonClicked);
    _view->DeclineButton().OnClick.RemoveListener(_declineToken);
    ListenToModel(false);
}

void RewardPopUpPresenter::Show(RewardPopUpContent& content, bool isFirst) {
    _view->Show(content, isFirst);
    _content = &content;
    _isFirst = isFirst;
    _inputService->Disable();
    // A free show needs no ad, so a poll left from a paid show must end: its next look would
    // replace the free icon.
    _checkingRewardAvailable.Stop();
    if (!isFirst) _checkingRewardAvailable.Start(*_gameEngine);
}

void RewardPopUpPresenter::Hide() {
    _view->Hide();
    _inputService->Enable();
    _checkingRewardAvailable.Stop();
}

void RewardPopUpPresenter::OnRewardButtonClicked() {
    // Hiding comes before any answer, so a handler that calls Show again does not have its new
    // pop-up closed.
    Hide();
    if (_isFirst) {
        _watched.Raise();
        return;
    }
    // Subscribing waits until after this call, because the call may raise Dismissed for an older
    // request, which is not this press's answer.
    if (_model->TryShowRewarded(_content->EventName(), _content->Placement())) {
        ListenToModel(true);
        return;
    }
    _declined.Raise();
}

void RewardPopUpPresenter::OnDeclineButtonClicked() {
    Hide();
    _declined.Raise();
}

void RewardPopUpPresenter::OnModelWatched() {
    ListenToModel(false);
    _watched.Raise();
}

void RewardPopUpPresenter::OnModelDismissed() {
    ListenToModel(false);
    _declined.Raise();
}

void RewardPopUpPresenter::ListenToModel(bool listen) {
    // Keeps one subscription per event, and lets Dispose call this when no ad is awaited.
    if (listen == _listeningToModel) return;
    _listeningToModel = listen;
    if (listen) {
        _model->Watched.Add(this, &RewardPopUpPresenter::OnModelWatched);
        _model->Dismissed.Add(this, &RewardPopUpPresenter::OnModelDismissed);
    } else {
        _model->Watched.Remove(this, &RewardPopUpPresenter::OnModelWatched);
        _model->Dismissed.Remove(this, &RewardPopUpPresenter::OnModelDismissed);
    }
}

} // namespace game
