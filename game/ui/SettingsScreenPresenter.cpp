/*
 * Connects the settings view's clicks to the model and shows the result on the buttons. It keeps
 * no copy of the settings: each opening and each toggle asks the model for the current value.
 * Initialize must run before clicks can arrive here, and Dispose undoes it.
 */
#include "game/ui/SettingsScreenPresenter.h"

namespace game {

SettingsScreenPresenter::SettingsScreenPresenter(SettingsScreenView* view, ISettingsScreenModel* model)
    : _view(view), _model(model) {
}

void SettingsScreenPresenter::Initialize() {
    _view->PolicyButtonClicked.Add(this, &SettingsScreenPresenter::OnPolicyButtonClicked);
    _view->VibrationButtonClicked.Add(this, &SettingsScreenPresenter::OnVibrationButtonClicked);
    _view->RestartButtonClicked.Add(this, &SettingsScreenPresenter::OnRestartButtonClicked);
    _view->AudioButtonClicked.Add(this, &SettingsScreenPresenter::OnAudioButtonClicked);
    _view->CloseButtonClicked.Add(this, &SettingsScreenPresenter::OnCloseButtonClicked);
}

void SettingsScreenPresenter::Dispose() {
    // Each Add in Initialize has its Remove here. A new event needs both, or the view would go on
    // calling a presenter that is gone.
    _view->PolicyButtonClicked.Remove(this, &SettingsScreenPresenter::OnPolicyButtonClicked);
    _view->VibrationButtonClicked.Remove(this, &SettingsScreenPresenter::OnVibrationButtonClicked);
    _view->RestartButtonClicked.Remove(this, &SettingsScreenPresenter::OnRestartButtonClicked);
    _view->AudioButtonClicked.Remove(this, &SettingsScreenPresenter::OnAudioButtonClicked);
    _view->CloseButtonClicked.Remove(this, &SettingsScreenPresenter::OnCloseButtonClicked);
}

void SettingsScreenPresenter::Show() {
    // Both buttons are set before the view is shown, so it does not open with an old state. The
    // false tells this refresh from a click, which passes true.
    if (_model->IsUseAudio())
        _view->EnableAudioButton(false);
    else
        _view->DisableAudioButton(false);
    if (_model->IsUseVibration())
        _view->EnableVibrationButton(false);
    else
        _view->DisableVibrationButton(false);
    _view->Show();
}

void SettingsScreenPresenter::Hide() {
    _view->Hide();
}

void SettingsScreenPresenter::OnAudioButtonClicked() {
    // The value is read before it is changed: with audio on, a click turns it off and shows the
    // off button, and the next click reads off and takes the other branch.
    if (_model->IsUseAudio()) {
        _model->DisableAudio();
        _view->DisableAudioButton(true);
    } else {
        _model->EnableAudio();
        _view->EnableAudioButton(true);
    }
}

void SettingsScreenPresenter::OnVibrationButtonClicked() {
    if (_model->IsUseVibration()) {
        _model->DisableVibration();
        _view->DisableVibrationButton(true);
    } else {
        _model->EnableVibration();
        _view->EnableVibrationButton(true);
    }
}

} // namespace game
