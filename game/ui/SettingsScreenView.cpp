/*
 * Connects the settings screen's buttons to its events and controls whether the screen is visible.
 * While the component is enabled, a click on a button or switch is passed on as the matching
 * event, and nothing here reads or changes a setting. Show reveals the canvas group, shrinks the
 * listed items to nothing and leaves PopIn to grow them one by one. Hide touches only the canvas
 * group.
 */
#include "game/ui/SettingsScreenView.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/Yielder.h"
#include "game/world/LoadChecks.h"

namespace game {

void SettingsScreenView::Reflect(engine::TypeBuilder<SettingsScreenView>& t) {
    t.Field("_canvasGroup", &SettingsScreenView::_canvasGroup)
        .Field("_policyButton", &SettingsScreenView::_policyButton)
        .Field("_audioButton", &SettingsScreenView::_audioButton)
        .Field("_vibrationButton", &SettingsScreenView::_vibrationButton)
        .Field("_closeButton", &SettingsScreenView::_closeButton)
        .Field("_restartButton", &SettingsScreenView::_restartButton)
        .Field("_animatedObjects", &SettingsScreenView::_animatedObjects)
        .OnLoaded(&SettingsScreenView::ValidateLoaded);
}

// The animated items are not required here: the list may be empty, and Show and PopIn skip an
// entry that names nothing.
void SettingsScreenView::ValidateLoaded() {
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_policyButton), "_policyButton");
    RequireSet(*this, bool(_audioButton), "_audioButton");
    RequireSet(*this, bool(_vibrationButton), "_vibrationButton");
    RequireSet(*this, bool(_closeButton), "_closeButton");
    RequireSet(*this, bool(_restartButton), "_restartButton");
}

void SettingsScreenView::OnEnable() {
    _policyToken = _policyButton->OnClick.AddListener([this] { PolicyButtonClicked.Raise(); }, this);
    _closeToken = _closeButton->OnClick.AddListener([this] { CloseButtonClicked.Raise(); }, this);
    _restartToken = _restartButton->OnClick.AddListener([this] { RestartButtonClicked.Raise(); }, this);
    _audioButton->AddListener([this] { AudioButtonClicked.Raise(); });
    _vibrationButton->AddListener([this] { VibrationButtonClicked.Raise(); });
}

void SettingsScreenView::OnDisable() {
    _policyButton->OnClick.RemoveListener(_policyToken);
    _closeButton->OnClick.RemoveListener(_closeToken);
    _restartButton->OnClick.RemoveListener(_restartToken);
    // The switches hand back no token, so their listeners are cleared as a whole; a listener added
    // to them from elsewhere goes too.
    _audioButton->RemoveListeners();
    _vibrationButton->RemoveListeners();
}

void SettingsScreenView::Show() {
    CanvasGroupExtensions::Show(*_canvasGroup);
    // Every item is at zero before the routine starts, or those still waiting their turn would
    // stand at full size.
    for (const auto& o : _animatedObjects)
        if (engine::SceneObject* item = o.Get()) item->GetTransform().SetLocalScale(engine::Vector3(0.0f));
    StartRoutine(PopIn());
}

engine::Routine SettingsScreenView::PopIn() {
    for (const auto& o : _animatedObjects) {
        // The wait comes before each item, the first included: three items start at about 0.1, 0.2
        // and 0.3 s, and the last is full size near 0.6 s. An empty entry still uses up its 0.1 s.
        co_await Yielder::WaitForSeconds(0.1f);
        if (engine::SceneObject* item = o.Get())
            engine::tween::Scale(item->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
}

void SettingsScreenView::Hide() {
    CanvasGroupExtensions::Hide(*_canvasGroup);
}

} // namespace game
