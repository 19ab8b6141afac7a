#pragma once
// The thin windows of the screen layer: each shows or hides a canvas group and reports its button.
// The start window serves once: hiding it destroys it (at the end of the frame, so a handler can
// still be removed from it after hiding).
#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ui/IWindow.h"

namespace game {

class StartWindow : public engine::Component, public IStartWindow {
public:
    static void Reflect(engine::TypeBuilder<StartWindow>& t);
    void Open() override;
    void Hide() override;
    engine::Event<>& StartGameButtonClicked() override { return _startGameButtonClicked; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartGameButtonClick() { _startGameButtonClicked.Raise(); }
    engine::Ref<engine::Button> _startGameButton;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Event<> _startGameButtonClicked;
    engine::EventToken _clickToken = 0;
};

class GroupWindow : public engine::Component {
public:
    void Open();
    void Hide();

protected:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class PlayWindow : public GroupWindow, public IPlayWindow {
public:
    static void Reflect(engine::TypeBuilder<PlayWindow>& t);
    void Open() override { GroupWindow::Open(); }
    void Hide() override { GroupWindow::Hide(); }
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
    engine::Ref<engine::Text> _captureFlagLabel;
};

} // namespace game
