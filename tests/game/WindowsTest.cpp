// The windows of the screen layer, built from content and composed by a container as the scene
// composes them: their groups, their buttons and the events those raise.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/IPopUps.h"
#include "game/ui/Windows.h"
#include "tests/game/ScreenFixture.h"

using namespace screentest;

namespace {

// What the play window's settings button opens: records its calls.
class RecordingScreen : public game::ISettingsScreenPresenter {
public:
    // The overrides only count, so a test can tell that the window reached the presenter without a
    // real settings screen being loaded.
    void Show() override { ++Shows; }
    void Hide() override { ++Hides; }
    int Shows = 0, Hides = 0;
};

// Builds a window whose references are its canvas group and one button, a direct child.
// buttonField is the name of the component's field and button the name of the child object. The
// group starts transparent and deaf to input, so a test has to call Open before a press can land.
std::string Window(const std::string& name, const std::string& type, const std::string& buttonField,
                   const std::string& button) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1]},
        {"type": "CanvasGroup", "Alpha": 0, "Interactable": false, "BlocksRaycasts": false},
        {"type": ")" +
           type + R"(", "_canvasGroup": )" + Ref("Canvas/" + name, "CanvasGroup") + ", \"" + buttonField +
           "\": " + Ref("Canvas/" + name + "/" + button, "Button") + R"(}],
        "children": [{"name": ")" +
           button + R"(", "components": [)" + RectAt(0.5f, 0.5f, 200, 100) +
           R"(, {"type": "Image"}, {"type": "Button"}]}]})";
}

} // namespace

// The first press comes before anyone subscribes and must do no harm. It is not replayed to a
// later subscriber, so the count is 1 after the second press.
TEST_F(ScreenFixture, TheStartWindowsButtonRaisesItsEventAndWithoutAListenerNothing) {
    Load(Window("StartWindow", "StartWindow", "_startGameButton", "StartGameButton"));
    auto& window = Get<game::StartWindow>("StartWindow");
    window.Open();
    EXPECT_EQ(Get<engine::CanvasGroup>("StartWindow").Alpha, 1.0f);
    ASSERT_EQ(Click("StartWindow/StartGameButton"), "") << "a press with nobody listening does nothing";
    int clicks = 0;
    window.StartGameButtonClicked().Subscribe([&] { ++clicks; });
    ASSERT_EQ(Click("StartWindow/StartGameButton"), "");
    EXPECT_EQ(clicks, 1);
    // Hiding destroys the window at the end of the frame; until then it is still there.
    window.Hide();
    EXPECT_NE(scene.Find("Canvas/StartWindow"), nullptr);
    // The window is destroyed in this frame, so the reference taken above must not be used after
    // it.
    Frame();
    EXPECT_EQ(scene.Find("Canvas/StartWindow"), nullptr);
}

TEST_F(ScreenFixture, ThePlayWindowsSettingsButtonOpensTheSettingsScreen) {
    RecordingScreen settings;
    // The binding is made while the scene is composed, under the interface the play window asks
    // for. The window then calls this very object, which is why its counters can be read directly
    // after the press.
    Load(Window("PlayWindow", "PlayWindow", "_settingsButton", "SettingsButton"),
         [&](engine::di::Container& c) {
             c.BindInstance(settings).ToContracts<game::ISettingsScreenPresenter>();
         });
    auto& window = Get<game::PlayWindow>("PlayWindow");
    EXPECT_NE(Click("PlayWindow/SettingsButton"), "") << "hidden, the window takes no presses";
    window.Open();
    ASSERT_EQ(Click("PlayWindow/SettingsButton"), "");
    EXPECT_EQ(settings.Shows, 1);
    // Unlike the start window, this one stays in the scene when hidden: its group can still be
    // looked up, transparent and letting presses through.
    window.Hide();
    EXPECT_EQ(Get<engine::CanvasGroup>("PlayWindow").Alpha, 0.0f);
    EXPECT_FALSE(Get<engine::CanvasGroup>("PlayWindow").BlocksRaycasts);
}

TEST_F(ScreenFixture, AWindowWithoutItsButtonDoesNotLoad) {
    std::string error =
        LoadError(R"({"name": "PlayWindow", "components": [{"type": "UiRect"}, {"type": "CanvasGroup"},
        {"type": "PlayWindow", "_canvasGroup": {"ref": "Canvas/PlayWindow", "component": "CanvasGroup"}}]})");
    // The message carries the component's index, the field, the C++ type and the object's path, so
    // an author can find the gap in the content. The canvas group is set here, which leaves the
    // button as the missing field.
    EXPECT_NE(
        error.find(
            "components[2]._settingsButton: the field is not set (game::PlayWindow on 'Canvas/PlayWindow')"),
        std::string::npos)
        << error;
}

// The restart button sits inside the body, which opens at scale 0, so the press waits until the
// body has grown. Four frames of 0.25 s are 1 s, twice the authored show duration of 0.5 s. The
// content gives no shown size, so the 1.3 comes from UIContent itself. Hide makes the group
// transparent at once, with no frame in between.
TEST_F(ScreenFixture, TheDefeatWindowScalesInWhenItOpensAndReportsItsRestartButton) {
    Load(R"({"name": "DefeatWindow", "components": [{"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1]},
        {"type": "CanvasGroup", "Alpha": 0, "Interactable": false, "BlocksRaycasts": false},
        {"type": "DefeatWindow", "_canvasGroup": {"ref": "Canvas/DefeatWindow", "component": "CanvasGroup"},
         "_restartButton": {"ref": "Canvas/DefeatWindow/Body/RestartButton", "component": "Button"},
         "_uiContent": {"ref": "Canvas/DefeatWindow/Body", "component": "UIContent"}}],
        "children": [{"name": "Body", "components": [)" +
         RectAt(0.5f, 0.5f, 600, 600) + R"(, {"type": "UIContent", "_showDuration": 0.5}],
            "children": [{"name": "RestartButton", "components": [)" +
         RectAt(0.5f, 0.5f, 300, 120) + R"(, {"type": "Image"}, {"type": "Button"}]}]}]})");
    auto& window = Get<game::DefeatWindow>("DefeatWindow");
    int restarts = 0;
    window.RestartButtonClicked().Subscribe([&] { ++restarts; });
    window.Open();
    EXPECT_EQ(Get<engine::CanvasGroup>("DefeatWindow").Alpha, 1.0f);
    EXPECT_EQ(Object("DefeatWindow/Body").GetTransform().LocalScale().x, 0.0f) << "the body scales in";
    Frames(4);
    EXPECT_NEAR(Object("DefeatWindow/Body").GetTransform().LocalScale().x, 1.3f, 1e-4f) << "to its shown size";
    ASSERT_EQ(Click("DefeatWindow/Body/RestartButton"), "");
    EXPECT_EQ(restarts, 1);
    window.Hide();
    EXPECT_EQ(Get<engine::CanvasGroup>("DefeatWindow").Alpha, 0.0f);
    EXPECT_NE(Click("DefeatWindow/Body/RestartButton"), "") << "hidden, it takes no presses";
}
