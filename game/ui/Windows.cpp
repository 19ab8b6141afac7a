#include "game/ui/Windows.h"

#include "game/core/CanvasGroupExtensions.h"

namespace game {

void StartWindow::Reflect(engine::TypeBuilder<StartWindow>& t) {
    t.Field("_startGameButton", &StartWindow::_startGameButton).Field("_canvasGroup", &StartWindow::_canvasGroup);
}

void StartWindow::Open() {
    if (auto* g = _canvasGroup.Get()) CanvasGroupExtensions::Show(*g);
}

void StartWindow::Hide() { engine::Destroy(GetSceneObject()); }

void StartWindow::OnEnable() {
    if (auto* b = _startGameButton.Get()) _clickToken = b->OnClick.AddListener([this] { OnStartGameButtonClick(); }, this);
}

void StartWindow::OnDisable() {
    if (auto* b = _startGameButton.Get()) b->OnClick.RemoveListener(_clickToken);
    _clickToken = 0;
}

void GroupWindow::Open() {
    if (auto* g = _canvasGroup.Get()) CanvasGroupExtensions::Show(*g);
}

void GroupWindow::Hide() {
    if (auto* g = _canvasGroup.Get()) CanvasGroupExtensions::Hide(*g);
}

void PlayWindow::Reflect(engine::TypeBuilder<PlayWindow>& t) { t.Field("_canvasGroup", &PlayWindow::_canvasGroup); }

void UpgradeWindow::Reflect(engine::TypeBuilder<UpgradeWindow>& t) {
    t.Field("_canvasGroup", &UpgradeWindow::_canvasGroup);
}

void TutorialWindow::Reflect(engine::TypeBuilder<TutorialWindow>& t) {
    t.Field("_canvasGroup", &TutorialWindow::_canvasGroup).Field("_captureFlagLabel", &TutorialWindow::_captureFlagLabel);
}

void TutorialWindow::ShowLabel(const std::string& text) {
    if (auto* label = _captureFlagLabel.Get()) {
        label->SetText(text);
        label->GetSceneObject().SetActive(true);
    }
}

void TutorialWindow::HideLabel() {
    if (auto* label = _captureFlagLabel.Get()) label->GetSceneObject().SetActive(false);
}

const std::string& TutorialWindow::LabelText() const {
    static const std::string none;
    auto* label = _captureFlagLabel.Get();
    return label ? label->Value : none;
}

} // namespace game
