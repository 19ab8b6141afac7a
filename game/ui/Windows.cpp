/*
 * Gives the windows their shared behaviour in two layers: GroupWindow switches a canvas group, and
 * ButtonWindow adds one button whose click arrives at the virtual OnButtonClick. Each concrete
 * window binds its own content names to these inherited fields and has its references checked on
 * load. Enabling and disabling must come in pairs, since the click token from one is used up by
 * the other.
 */
#include "game/ui/Windows.h"

#include "game/core/CanvasGroupExtensions.h"
#include "game/ui/UIContent.h"
#include "game/world/LoadChecks.h"

namespace game {

void GroupWindow::Reflect(engine::TypeBuilder<GroupWindow>& t) {
    t.Field("_canvasGroup", &GroupWindow::_canvasGroup).OnLoaded(&GroupWindow::ValidateLoaded);
}

void GroupWindow::ValidateLoaded() {
    RequireSet(*this, bool(_canvasGroup), "_canvasGroup");
}

void GroupWindow::Open() {
    CanvasGroupExtensions::Show(*_canvasGroup);
}

void GroupWindow::Hide() {
    CanvasGroupExtensions::Hide(*_canvasGroup);
}

// The field name comes from the caller because each window stores the same _windowButton under a
// different content name, and the check should report the name used in content.
void ButtonWindow::RequireButton(const char* field) {
    RequireSet(*this, bool(_windowButton), field);
}

void ButtonWindow::OnEnable() {
    // The listener captures this window, so it must come off the button again in OnDisable.
    _clickToken = _windowButton->OnClick.AddListener([this] { OnButtonClick(); }, this);
}

void ButtonWindow::OnDisable() {
    _windowButton->OnClick.RemoveListener(_clickToken);
    _clickToken = 0;
}

void StartWindow::Reflect(engine::TypeBuilder<StartWindow>& t) {
    t.Base<GroupWindow>()
        .Field("_startGameButton", &StartWindow::_windowButton)
        .OnLoaded(&StartWindow::ValidateLoaded);
}

void StartWindow::ValidateLoaded() {
    RequireButton("_startGameButton");
}

// The inherited Hide would only switch the group off; this one ends the window, so it cannot be
// opened again afterwards.
void StartWindow::Hide() {
    engine::Destroy(GetSceneObject());
}

void PlayWindow::Reflect(engine::TypeBuilder<PlayWindow>& t) {
    t.Base<GroupWindow>()
        .Field("_settingsButton", &PlayWindow::_windowButton)
        .OnLoaded(&PlayWindow::ValidateLoaded);
}

void PlayWindow::ValidateLoaded() {
    RequireButton("_settingsButton");
}

// Must be called before the first click, because OnButtonClick uses the pointer without a test.
void PlayWindow::Construct(ISettingsScreenPresenter* settingsScreen) {
    _settingsScreen = settingsScreen;
}

void DefeatWindow::Reflect(engine::TypeBuilder<DefeatWindow>& t) {
    t.Base<GroupWindow>()
        .Field("_restartButton", &DefeatWindow::_windowButton)
        .Field("_uiContent", &DefeatWindow::_uiContent)
        .OnLoaded(&DefeatWindow::ValidateLoaded);
}

void DefeatWindow::ValidateLoaded() {
    RequireButton("_restartButton");
    RequireSet(*this, bool(_uiContent), "_uiContent");
}

void DefeatWindow::Open() {
    // The group is made visible first, so the body's scaling can be seen from its start.
    GroupWindow::Open();
    _uiContent->Show();
}

// Adds no fields and no check of its own.
void UpgradeWindow::Reflect(engine::TypeBuilder<UpgradeWindow>& t) {
    t.Base<GroupWindow>();
}

void TutorialWindow::Reflect(engine::TypeBuilder<TutorialWindow>& t) {
    t.Base<GroupWindow>()
        .Field("_captureFlagLabel", &TutorialWindow::_captureFlagLabel)
        .OnLoaded(&TutorialWindow::ValidateLoaded);
}

void TutorialWindow::ValidateLoaded() {
    RequireSet(*this, bool(_captureFlagLabel), "_captureFlagLabel");
}

void TutorialWindow::ShowLabel(const std::string& text) {
    // The text is set while the label may still be off, so an earlier hint does not flash up.
    _captureFlagLabel->SetText(text);
    _captureFlagLabel->GetSceneObject().SetActive(true);
}

// Only the label goes off; the window's canvas group stays as it is, and the text is kept.
void TutorialWindow::HideLabel() {
    _captureFlagLabel->GetSceneObject().SetActive(false);
}

// Returns a reference to the label's own string, so a caller that needs the text to outlast the
// next ShowLabel should copy it.
const std::string& TutorialWindow::LabelText() const {
    return _captureFlagLabel->Value;
}

} // namespace game
