#pragma once
// The thin windows of the screen layer: each shows or hides a canvas group and reports its button.
// The start window serves once: hiding it destroys it (at the end of the frame, so a handler can
// still be removed from it after hiding). The play window's settings button opens the settings
// screen. A window's button handler is on the button's listeners while the window is enabled, and
// a click raises the window's event only when someone listens.
#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ui/IPopUps.h"
#include "game/ui/IWindow.h"

namespace game {

class UIContent;

// Shows and hides its canvas group at once (alpha, interactable and raycasts together).
class GroupWindow : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GroupWindow>& t);
    void Open();
    void Hide();

protected:
    GroupWindow() = default;
    void ValidateLoaded();
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

// A window with one button whose clicks reach OnButtonClick while the window is enabled.
class ButtonWindow : public GroupWindow {
protected:
    ButtonWindow() = default;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnButtonClick() = 0;
    void RequireButton(const char* field);
    engine::Ref<engine::Button> _windowButton;

private:
    engine::EventToken _clickToken = 0;
};

class StartWindow : public ButtonWindow, public IStartWindow {
public:
    static void Reflect(engine::TypeBuilder<StartWindow>& t);
    void Open() override { GroupWindow::Open(); }
    // Destroys the window's object (at the end of the frame).
    void Hide() override;
    engine::Event<>& StartGameButtonClicked() override { return _startGameButtonClicked; }

private:
    void ValidateLoaded();
    void OnButtonClick() override { _startGameButtonClicked.Raise(); }
    engine::Event<> _startGameButtonClicked;
};

class PlayWindow : public ButtonWindow, public IPlayWindow {
public:
    static void Reflect(engine::TypeBuilder<PlayWindow>& t);
    void Construct(ISettingsScreenPresenter* settingsScreen);
    void Open() override { GroupWindow::Open(); }
    void Hide() override { GroupWindow::Hide(); }

private:
    void ValidateLoaded();
    void OnButtonClick() override { _settingsScreen->Show(); }
    IScreen* _settingsScreen = nullptr;
};

// The window of a lost level: its body scales in when it opens, its restart button reports. The
// level flow never opens it; where a scene places it, it works so.
class DefeatWindow : public ButtonWindow, public IDefeatWindow {
public:
    static void Reflect(engine::TypeBuilder<DefeatWindow>& t);
    // Shows the group, then scales the body in.
    void Open() override;
    void Hide() override { GroupWindow::Hide(); }
    engine::Event<>& RestartButtonClicked() override { return _restartButtonClicked; }

private:
    void ValidateLoaded();
    void OnButtonClick() override { _restartButtonClicked.Raise(); }
    engine::Ref<UIContent> _uiContent;
    engine::Event<> _restartButtonClicked;
};

class UpgradeWindow : public GroupWindow, public IUpgradeWindow {
public:
    static void Reflect(engine::TypeBuilder<UpgradeWindow>& t);
    void Open() override { GroupWindow::Open(); }
    void Hide() override { GroupWindow::Hide(); }
};

class TutorialWindow : public GroupWindow, public ITutorialWindow {
public:
    static void Reflect(engine::TypeBuilder<TutorialWindow>& t);
    void Open() override { GroupWindow::Open(); }
    void Hide() override { GroupWindow::Hide(); }
    // Sets the hint label's text, then shows the label.
    void ShowLabel(const std::string& text);
    void HideLabel();
    const std::string& LabelText() const;

private:
    void ValidateLoaded();
    engine::Ref<engine::Text> _captureFlagLabel;
};

} // namespace game
