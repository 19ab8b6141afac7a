/*
 * Shows and hides a canvas group and passes on clicks of its close button. A click only raises
 * CloseButtonClicked; the panel stays visible until its owner calls Close.
 */
#include "game/economy/UpgradePanel.h"

#include "game/core/CanvasGroupExtensions.h"
#include "game/world/LoadChecks.h"

namespace game {

void UpgradePanel::Reflect(engine::TypeBuilder<UpgradePanel>& t) {
    t.Field("_canvasGroup", &UpgradePanel::_canvasGroup)
        .Field("_hideButton", &UpgradePanel::_hideButton)
        .OnLoaded(&UpgradePanel::CheckLoaded);
}

void UpgradePanel::CheckLoaded() {
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_hideButton), "_hideButton");
}

void UpgradePanel::OnEnable() {
    _hideButton->OnClick.AddListener(this, &UpgradePanel::OnHideButtonClicked);
}

void UpgradePanel::OnDisable() {
    // The button may already be destroyed at this point, so it is looked up instead of
    // dereferenced.
    if (engine::Button* button = _hideButton.Get())
        button->OnClick.RemoveListener(this, &UpgradePanel::OnHideButtonClicked);
}

void UpgradePanel::Open() {
    CanvasGroupExtensions::Show(*_canvasGroup);
}

void UpgradePanel::Close() {
    CanvasGroupExtensions::Hide(*_canvasGroup);
}

bool UpgradePanel::IsShown() const {
    // The canvas group's alpha is the only record of visibility, so a partly transparent panel
    // also counts as shown.
    return _canvasGroup->Alpha > 0.0f;
}

} // namespace game
