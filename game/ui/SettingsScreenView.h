#pragma once
// SettingsScreenView: the settings screen on the canvas: its canvas group, the privacy-policy,
// close and restart buttons, the sound and vibration switches, and the items that pop in one after
// another when it shows (0.1 s apart, each scaling up in 0.3 s with an out-back ease; a close
// during the pop-in hides the screen at once and the rest pop in behind the hidden group). It
// reports its buttons through the five events, each raised only when someone listens, while the
// component is enabled.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/SettingsToggleButton.h"

namespace game {

class SettingsScreenView : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SettingsScreenView>& t);

    void Show();
    void Hide();
    void EnableAudioButton(bool animate) { _audioButton->Enable(animate); }
    void DisableAudioButton(bool animate) { _audioButton->Disable(animate); }
    void EnableVibrationButton(bool animate) { _vibrationButton->Enable(animate); }
    void DisableVibrationButton(bool animate) { _vibrationButton->Disable(animate); }

    engine::Event<> PolicyButtonClicked;
    engine::Event<> AudioButtonClicked;
    engine::Event<> VibrationButtonClicked;
    engine::Event<> CloseButtonClicked;
    engine::Event<> RestartButtonClicked;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    engine::Routine PopIn();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _policyButton;
    engine::Ref<SettingsToggleButton> _audioButton;
    engine::Ref<SettingsToggleButton> _vibrationButton;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _restartButton;
    std::vector<engine::Ref<engine::SceneObject>> _animatedObjects;
    engine::EventToken _policyToken = 0, _closeToken = 0, _restartToken = 0;
};

} // namespace game
