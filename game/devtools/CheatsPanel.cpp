/*
 * Shows or hides one canvas group from two buttons and a key, all of which end in the same two
 * click handlers. No open flag is stored: the state is read back from the group, so it stays right
 * even if other code changes the group.
 */
#include "game/devtools/CheatsPanel.h"

#include "engine/loop/Input.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/world/LoadChecks.h"

namespace game {

void CheatsPanel::Reflect(engine::TypeBuilder<CheatsPanel>& t) {
    t.Field("_canvasGroup", &CheatsPanel::_canvasGroup)
        .Field("_closeButton", &CheatsPanel::_closeButton)
        .Field("_openButton", &CheatsPanel::_openButton)
        .OnLoaded(&CheatsPanel::CheckLoaded);
}

void CheatsPanel::CheckLoaded() {
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
    RequireSet(*this, bool(_closeButton), "_closeButton");
    RequireSet(*this, bool(_openButton), "_openButton");
}

bool CheatsPanel::IsOpen() const {
    // Both conditions must hold: a group with Alpha 1 that is not interactable counts as closed,
    // so the key shows it instead of hiding it.
    return _canvasGroup->Alpha > 0.0f && _canvasGroup->Interactable;
}

void CheatsPanel::OnEnable() {
    _openButton->OnClick.AddListener(this, &CheatsPanel::OnOpenClicked);
    _closeButton->OnClick.AddListener(this, &CheatsPanel::OnCloseClicked);
}

void CheatsPanel::OnDisable() {
    _openButton->OnClick.RemoveListener(this, &CheatsPanel::OnOpenClicked);
    _closeButton->OnClick.RemoveListener(this, &CheatsPanel::OnCloseClicked);
}

void CheatsPanel::OnUpdate() {
    if (!engine::Input::KeyPressedThisFrame(ToggleKey)) return;
    if (IsOpen())
        OnCloseClicked();
    else
        OnOpenClicked();
}

void CheatsPanel::OnOpenClicked() {
    CanvasGroupExtensions::Show(*_canvasGroup);
}

void CheatsPanel::OnCloseClicked() {
    CanvasGroupExtensions::Hide(*_canvasGroup);
}

} // namespace game
