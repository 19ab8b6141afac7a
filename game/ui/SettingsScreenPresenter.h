#pragma once
// SettingsScreenPresenter: wires the settings screen's view to its model for the life of the
// scene (subscribed at the container's initialise dispatch, removed at its dispose). Show sets
// both switches from the settings without animation, then shows the view; a switch's click flips
// its setting through the model and animates the switch to the new state; close hides the screen.
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "game/ui/IPopUps.h"
#include "game/ui/ISettingsScreenModel.h"
#include "game/ui/SettingsScreenView.h"

namespace game {

class SettingsScreenPresenter : public ISettingsScreenPresenter,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable {
public:
    using Contracts =
        engine::di::Contracts<ISettingsScreenPresenter, engine::di::IInitializable, engine::di::IDisposable>;
    using Inject = engine::di::Inject<SettingsScreenView*, ISettingsScreenModel*>;
    SettingsScreenPresenter(SettingsScreenView* view, ISettingsScreenModel* model);

    void Initialize() override;
    void Dispose() override;
    void Show() override;
    void Hide() override;

private:
    void OnPolicyButtonClicked() { _model->OpenPolicyWebPage(); }
    void OnRestartButtonClicked() { _model->RestartGame(); }
    void OnAudioButtonClicked();
    void OnVibrationButtonClicked();
    void OnCloseButtonClicked() { Hide(); }

    engine::Ref<SettingsScreenView> _view;
    ISettingsScreenModel* _model;
};

} // namespace game
