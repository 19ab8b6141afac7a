// The settings screen: the authored screen wired to the real settings service (over an in-memory
// preference store) through its model and presenter, pressed through hit-testing.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveLoadService.h"
#include "game/ui/SettingsScreenModel.h"
#include "game/ui/SettingsScreenPresenter.h"
#include "game/ui/SettingsScreenView.h"
#include "tests/game/ScreenFixture.h"

using namespace screentest;

namespace {

// Drives the whole chain from a press to the saved record: the view in the loaded screen, the
// presenter, the model, the game settings and the storage behind them. Saved puts the settings in
// a known state, Press clicks an item, and Switch and Scale read back what the screen shows. Tests
// call Show themselves, after Saved, because showing is what copies the settings onto the
// switches.
class SettingsScreenTest : public ScreenFixture {
protected:
    SettingsScreenTest() {
        // At 0.05 s a frame, Frames(20) is one second, the length of a switch's animation.
        FrameDelta = 0.05;
        // The haptics state is static and outlives a test, so it is reset here and again in the
        // destructor; otherwise a test that turns vibration off would affect the next one.
        engine::platform::Haptics::Reset();
        Load(R"({"template": "ui/SettingsScreen", "name": "SettingsScreen"})");
        // Built only after Load, since it needs the view from the loaded screen. It is handed a
        // plain pointer to Model, which the fixture owns.
        Presenter = std::make_unique<game::SettingsScreenPresenter>(
            &Get<game::SettingsScreenView>("SettingsScreen"), &Model);
        Presenter->Initialize();
    }
    ~SettingsScreenTest() override {
        // Runs in the destructor body, while the model and the loaded view still exist.
        Presenter->Dispose();
        engine::platform::Haptics::Reset();
    }
    // Sets both switches as a saved record would, as the initialise state does.
    void Saved(bool audio, bool vibration) {
        // Both flags go into the storage first; Load then makes the game settings take them up, so
        // writing them later would have no effect until another Load.
        Settings->SettingsData().IsUseAudio = audio;
        Settings->SettingsData().IsUseVibration = vibration;
        GameSettings.Load();
    }
    // Sums up a switch as text, such as "on-mark knob 52 green", so one comparison covers the
    // marks, the knob and the colour. If both marks were active the text would begin
    // "on-markoff-mark" and match no expected value. The knob's position is cut to a whole number,
    // so 51.9 reads as 51 and a knob still short of its end doesn't pass as arrived.
    std::string Switch(const std::string& name) {
        const std::string at = "SettingsScreen/Panel/" + name + "Row/" + name + "Switch";
        const bool on = Object(at + "/OnMark").ActiveSelf(), off = Object(at + "/OffMark").ActiveSelf();
        const float knob = Get<engine::UiRect>(at + "/Knob").AnchoredPosition.x;
        const engine::Color c = Get<engine::Image>(at).Color;
        return std::string(on ? "on-mark" : "") + (off ? "off-mark" : "") + " knob " +
               std::to_string(int(knob)) + (c.G > 0.7f ? " green" : " grey");
    }
    // Gives back Click's result, which the tests expect to be empty for a press that lands.
    std::string Press(const std::string& name) { return Click("SettingsScreen/Panel/" + name); }
    float Scale(const std::string& item) {
        return Object("SettingsScreen/Panel/" + item).GetTransform().LocalScale().x;
    }
    engine::CanvasGroup& Group() { return Get<engine::CanvasGroup>("SettingsScreen"); }

    // Declaration order matters from here down: each member is built from ones above it, and
    // destruction runs the other way, so the presenter goes first and the storage last.
    std::shared_ptr<ZorvikGames::Save::SettingsStorage> Settings =
        std::make_shared<ZorvikGames::Save::SettingsStorage>();
    ZorvikGames::Save::SaveLoadService Saves{{Settings}};
    game::AudioModel Audio;
    game::VibrationModel Vibration;
    game::GameSettings GameSettings{&Saves, &Vibration, &Audio};
    game::SettingsScreenModel Model{&GameSettings};
    std::unique_ptr<game::SettingsScreenPresenter> Presenter;
};

} // namespace

TEST_F(SettingsScreenTest, ShowSetsBothSwitchesFromTheSettingsWithoutAnimation) {
    struct Case {
        bool Audio, Vibration;
        const char* Sound;
        const char* Vibrate;
    };
    const Case cases[] = {
        {false, true, "off-mark knob -52 grey", "on-mark knob 52 green"},
        {true, false, "on-mark knob 52 green", "off-mark knob -52 grey"},
        {true, true, "on-mark knob 52 green", "on-mark knob 52 green"},
    };
    // The same screen is shown again for each row with no frame run in between, so each state must
    // replace the one before it within Show itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "audio " << c.Audio << ", vibration " << c.Vibration);
        Saved(c.Audio, c.Vibration);
        Presenter->Show();
        EXPECT_EQ(Switch("Sound"), c.Sound) << "at once";
        EXPECT_EQ(Switch("Vibration"), c.Vibrate);
        EXPECT_EQ(Group().Alpha, 1.0f);
        EXPECT_TRUE(Group().Interactable);
    }
}

TEST_F(SettingsScreenTest, ASwitchFlipsItsSettingAndSavesAtOnceThenAnimates) {
    Saved(true, true);
    Presenter->Show();
    // One second lets the pop-in finish before the press: the last of the five items starts at 0.5
    // s.
    Frames(20);
    ASSERT_EQ(Press("SoundRow/SoundSwitch"), "");
    EXPECT_FALSE(GameSettings.IsUseAudio());
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":0,"IsUseVibration":1})")
        << "saved at once";
    EXPECT_EQ(Switch("Sound"), "on-mark knob 52 green") << "the change animates from where it stood";
    // Half a second, the middle of the animation: the knob must have left 52 while the old mark is
    // still showing.
    Frames(10);
    const std::string halfway = Switch("Sound");
    EXPECT_EQ(halfway.substr(0, 7), "on-mark") << "the mark changes only after 1 s: " << halfway;
    EXPECT_NE(halfway, "on-mark knob 52 green") << "the knob is on its way";
    Frames(10);
    EXPECT_EQ(Switch("Sound"), "off-mark knob -52 grey");

    ASSERT_EQ(Press("VibrationRow/VibrationSwitch"), "");
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":0,"IsUseVibration":0})");
    EXPECT_FALSE(engine::platform::Haptics::IsHapticsEnabled()) << "the haptics switch follows";
}

TEST_F(SettingsScreenTest, TwoPressesWithinTheAnimationEndInTheSecondState) {
    Saved(true, true);
    Presenter->Show();
    Frames(20);
    ASSERT_EQ(Press("SoundRow/SoundSwitch"), "");
    // The second press arrives while the first animation still has 0.7 s to run.
    Frames(6); // 0.3 s
    ASSERT_EQ(Press("SoundRow/SoundSwitch"), "");
    EXPECT_TRUE(GameSettings.IsUseAudio()) << "the setting flipped twice";
    // 1.5 s carries the test past the ends of both animations, so a leftover finish from the first
    // press would show up as the wrong mark or knob position.
    Frames(30);
    EXPECT_EQ(Switch("Sound"), "on-mark knob 52 green");
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":1,"IsUseVibration":1})");
}

TEST_F(SettingsScreenTest, DisabledAndEnabledAgainEachSwitchTakesOnePressOnce) {
    Saved(true, false);
    auto& view = Get<game::SettingsScreenView>("SettingsScreen");
    // Switching the view off and on would double its button handlers if they were added again
    // without being removed. Two handlers would flip a setting twice and leave the record as it
    // started.
    view.SetEnabled(false);
    view.SetEnabled(true);
    Presenter->Show();
    Frames(20);
    ASSERT_EQ(Press("VibrationRow/VibrationSwitch"), "");
    // No frame separates the two presses, so both switches animate at the same time.
    ASSERT_EQ(Press("SoundRow/SoundSwitch"), "");
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":0,"IsUseVibration":1})")
        << "each press flipped its setting once";
    EXPECT_TRUE(engine::platform::Haptics::IsHapticsEnabled()) << "vibration is back on";
    Frames(30);
    EXPECT_EQ(Switch("Vibration"), "on-mark knob 52 green");
    EXPECT_EQ(Switch("Sound"), "off-mark knob -52 grey");
}

TEST_F(SettingsScreenTest, TheItemsPopInOneAfterAnotherAndCloseHidesAtOnce) {
    Saved(true, true);
    Presenter->Show();
    // Listed in pop order, which gives start times of 0.1, 0.2, 0.3, 0.4 and 0.5 s.
    const char* items[] = {"Title", "SoundRow", "VibrationRow", "SettingsPolicyButton", "RestartButton"};
    for (const char* item : items)
        EXPECT_EQ(Scale(item), 0.0f) << item;
    // Item i starts 0.1 s after the one before, the first 0.1 s after the show.
    Frames(3); // 0.15 s
    EXPECT_GT(Scale("Title"), 0.0f);
    EXPECT_EQ(Scale("SoundRow"), 0.0f);
    Frames(2); // 0.25 s
    EXPECT_GT(Scale("SoundRow"), 0.0f);
    EXPECT_EQ(Scale("VibrationRow"), 0.0f);
    Frames(4); // 0.45 s: the title's 0.3 s pop is over
    EXPECT_NEAR(Scale("Title"), 1.0f, 1e-4f);
    // Closed during the pop-in: hidden at once, the rest pop in behind the hidden group.
    ASSERT_EQ(Press("SettingsCloseButton"), "");
    EXPECT_EQ(Group().Alpha, 0.0f);
    EXPECT_FALSE(Group().Interactable);
    EXPECT_FALSE(Group().BlocksRaycasts);
    // Brings the time since Show to 1.45 s, well past the last item's start, to prove that closing
    // didn't stop the pop-in.
    Frames(20);
    for (const char* item : items)
        EXPECT_NEAR(Scale(item), 1.0f, 1e-4f) << item;
}

TEST_F(SettingsScreenTest, EachPolicyPressOpensTheLinkOnceThroughTheDevice) {
    Saved(true, true);
    Presenter->Show();
    Frames(20);
    ASSERT_EQ(Press("SettingsPolicyButton"), "");
    ASSERT_EQ(Press("SettingsPolicyButton"), "");
    // Read after both presses, so the count shows a repeated press neither ignored nor doubled.
    const auto& links = engine::platform::Device::LinkLaunches();
    ASSERT_EQ(links.size(), 2u) << "one link per press";
    EXPECT_EQ(links[0].back(), "https://ironescort.example.org/privacy");
    EXPECT_TRUE(Errors.empty());
}
