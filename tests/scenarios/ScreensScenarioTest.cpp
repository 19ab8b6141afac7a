// The screens on the real scene headless, driven like a player: the loading screen filling and
// fading away, the level progress bar over a level, the settings screen opened from the play
// window with its switches, privacy link and restart.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/core/IInputService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/MilitaryBase.h"
#include "game/ui/LevelProgressView.h"
#include "game/ui/PopUps.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

// Boots the whole game on a fresh data dir for each test, drives it by button name, by walking or
// by killing units, and reads the outcome from canvas groups, game states and stored preferences.
// Boot stops right after loading, for the test that watches the loading screen itself; Play goes
// on through the consent and the start button into play. The helpers look their objects up anew at
// each call, because a won level changes the current segment and a restart replaces the scene.
// Each test ends by requiring an empty error list.
struct Screens : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void Boot(const std::string& name) {
        game = std::make_unique<GameHarness>(FreshDataDir(name));
        game->Load();
    }
    // Boots, accepts the consent, presses the start button once the loading screen has gone and
    // runs into play.
    void Play(const std::string& name) {
        // The ASSERT macros need a function returning void, and a failed one leaves only this
        // helper: the calling test goes on with its next line.
        Boot(name);
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
        ASSERT_TRUE(game->RunUntilState("PlayGameState", 30));
    }
    // Null when nothing is at the path or the object has no canvas group. The loading screen is
    // removed after its fade, so its Alpha can be read only until then.
    engine::CanvasGroup* Group(const std::string& path) {
        engine::SceneObject* o = game->Scene().Find(path);
        return o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
    }
    game::LevelProgressView& Bar() { return game->Resolve<game::LevelProgressView>(); }
    // Gives the segment that is current at the call. Once a level is won this is the next one, so
    // a test that still needs the won segment keeps its own reference.
    game::GameEnvironment& Segment() {
        return *game->Resolve<game::IEnvironmentSpawner>().CurrentEnvironment();
    }
    // One sign per squad icon in order, then the flag: "++ flag+" at the start, "-+ flag+" once
    // the first squad is dead, "-- flag-" when the flag is up.
    std::string Icons() {
        std::string out;
        for (const auto& icon : Bar().SquadIcons())
            out += icon->GetSceneObject().ActiveSelf() ? "+" : "-";
        return out + (Bar().FinishIcon().GetSceneObject().ActiveSelf() ? " flag+" : " flag-");
    }
    // The units die through their own Damage call, as in play. The two frames let the bar take the
    // deaths in before the caller reads its icons.
    void KillSquad(game::RedArmySquad& squad) {
        for (game::ITarget* unit : squad.GetAllTargets())
            unit->Damage(100000);
        game->RunFrames(2);
    }
};

} // namespace

TEST_F(Screens, TheLoadingBarFillsInThreeStepsThenTheScreenFadesAwayAndTheStartButtonLeadsIntoPlay) {
    Boot("loading");
    auto* bar = game->Scene().Find("Canvas/LoadingScreen/Bar/Fill")->GetComponent<engine::Image>();
    // When the bar first reads each step's end: a third, two thirds, full; each step takes 0.35 s
    // after its operation (the first runs at once; the second takes a frame or two; the third,
    // the advertising service's, ends with the consent, pressed as soon as it shows).
    const float ends[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    std::vector<double> reached;
    float last = 0;
    double consented = -1;
    // The loop ends at the first alpha below 1, so the screen still exists each time Group is
    // asked. If the fade never starts, 600 frames, or 10 s at 60 a second, end it.
    for (int frame = 0; frame < 600 && Group("Canvas/LoadingScreen")->Alpha == 1.0f; ++frame) {
        if (consented < 0 && game->CanPress("ConsentAcceptButton").empty()) {
            ASSERT_EQ(game->Click("ConsentAcceptButton"), "");
            // Taken before this pass runs its frame, so it is frame and not frame + 1 as for the
            // bar below. Pressed in pass 60 (1.0 s) with the bar full in pass 80 (81 / 60 = 1.35
            // s), the step took 0.35 s.
            consented = frame / 60.0;
        }
        game->RunFrames(1);
        const float now = bar->FillAmount();
        EXPECT_GE(now, last) << "the bar only fills";
        last = now;
        // The exact compare asks that the bar lands on each end, not just near it. The size of
        // reached is the index of the next end, and testing it first keeps that index inside the
        // array.
        if (reached.size() < 3 && now == ends[reached.size()]) reached.push_back((frame + 1) / 60.0);
    }
    ASSERT_EQ(reached.size(), 3u) << "three steps";
    EXPECT_NEAR(reached[0], 0.35, 0.04);
    EXPECT_NEAR(reached[1] - reached[0], 0.35, 0.05);
    ASSERT_GE(consented, reached[1]) << "the consent shows with the third step";
    // Measured from the press and not from the second end, since the third step's operation waits
    // for the consent. The 0.05 s allowed is three frames.
    EXPECT_NEAR(reached[2] - consented, 0.35, 0.05);
    EXPECT_NE(game->Click("StartGameButton"), "") << "covered while the screen fades";
    // The fade has already begun when the loop above ends, so 1.1 s covers its full second with
    // some frames to spare.
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene().Find("Canvas/LoadingScreen") == nullptr; }, 1.1))
        << "removed after its 1 s fade";
    ASSERT_EQ(game->PressWhenUncovered("StartGameButton", 0.1), "") << "uncovered now";
    EXPECT_TRUE(game->RunUntilState("PlayGameState", 30));
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Screens, InPlayTheProgressBarRisesAsTheTankDrivesLosesItsIconsAndStartsOverOnTheNextSegment) {
    Play("progress-play");
    EXPECT_EQ(Group("Canvas/LevelProgress")->Alpha, 1.0f) << "shown in play";
    EXPECT_EQ(Icons(), "++ flag+");
    ASSERT_TRUE(game->RunUntil([&] { return Bar().Value() > 0.1f; }, 30)) << "it rises as the tank drives";
    const float driven = Bar().Value();
    // Kept because Segment() answers with another object once the level is won; comparing the two
    // addresses below is how the test sees the change.
    game::GameEnvironment& won = Segment();
    KillSquad(*won.RedArmy().Squads()[0]);
    EXPECT_EQ(Icons(), "-+ flag+");
    // A dead squad takes its icon away but must not pull the bar back.
    EXPECT_GE(Bar().Value(), driven);
    KillSquad(*won.RedArmy().Squads()[1]);
    EXPECT_EQ(Icons(), "-- flag+");
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(won, "Flagpole")), "");
    ASSERT_TRUE(game->RunUntil([&] { return won.MilitaryBase().Flagpole().IsRaised(); }, 10));
    EXPECT_EQ(Icons(), "-- flag-") << "the flag is up";
    ASSERT_TRUE(game->RunUntil([&] { return &Segment() != &won; }, 10)) << "the next segment is built";
    EXPECT_EQ(Icons(), "++ flag+");
    EXPECT_EQ(Bar().Value(), 0.0f);
    EXPECT_EQ(Group("Canvas/LevelProgress")->Alpha, 0.0f) << "hidden while play is left";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Screens, TheSettingsScreenOpensFromThePlayWindowAndBothSwitchesOffSilenceTheGame) {
    Play("settings");
    // Both start switched on, so the zero and the false further down are the switches' doing.
    ASSERT_EQ(engine::AudioListener::EnabledCount(), 1);
    ASSERT_TRUE(engine::platform::Haptics::IsHapticsEnabled());
    ASSERT_EQ(game->Click("SettingsButton"), "");
    game->RunSeconds(1.0); // the items pop in
    EXPECT_EQ(Group("Canvas/SettingsScreen")->Alpha, 1.0f);
    ASSERT_EQ(game->Click("SoundSwitch"), "");
    ASSERT_EQ(game->Click("VibrationSwitch"), "");
    // The whole record is compared as text, so the field order and the 0 for off count too.
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":0,"IsUseVibration":0})");
    EXPECT_FALSE(engine::platform::Haptics::IsHapticsEnabled()) << "the haptics switch is off";
    // The haptics answer at once, while the audio listener is checked a frame after the switch.
    game->RunFrames(1);
    EXPECT_EQ(engine::AudioListener::EnabledCount(), 0) << "the listener is silenced";

    // The launch list is shared by the whole process and may hold earlier entries, so the test
    // counts from its present size.
    const size_t links = engine::platform::Device::LinkLaunches().size();
    ASSERT_EQ(game->Click("SettingsPolicyButton"), "");
    ASSERT_EQ(engine::platform::Device::LinkLaunches().size(), links + 1) << "recorded, not opened, headless";
    EXPECT_EQ(engine::platform::Device::LinkLaunches().back().back(),
              "https://ironescort.example.org/privacy");

    ASSERT_EQ(game->Click("SettingsCloseButton"), "");
    EXPECT_EQ(Group("Canvas/SettingsScreen")->Alpha, 0.0f);
    EXPECT_EQ(game->States().back(), "PlayGameState") << "the screen paused nothing";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Screens, TheRestartSavesTheRecordsAndRunsTheWholeStartUpAgain) {
    Play("restart");
    // A change in memory that no save moment wrote yet: the restart saves it, as quitting does.
    auto& saves = game->Resolve<ZorvikGames::Save::ISaveLoadService>();
    saves.GetStorage<ZorvikGames::Save::CommanderStorage>().CommanderData().TokensInStorage = 9;
    ASSERT_EQ(game->Click("SettingsButton"), "");
    game->RunSeconds(1.0);
    ASSERT_EQ(game->Click("RestartButton"), "");
    game->RunFrames(2);
    auto& fresh = game->Resolve<ZorvikGames::Save::ISaveLoadService>();
    // The first service belongs to the scene before the restart; from here on only its address is
    // used.
    EXPECT_NE(&fresh, &saves) << "a new scene";
    EXPECT_EQ(fresh.GetStorage<ZorvikGames::Save::CommanderStorage>().CommanderData().TokensInStorage, 9);
    EXPECT_EQ(game->States().back(), "LoadingGameState") << "the start-up runs again";
    // No consent is pressed this time, so the second loading has to finish without one.
    ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "") << "the new start button works";
    EXPECT_TRUE(game->RunUntilState("PlayGameState", 30));
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Screens, TheSharedRewardPopUpOpensOverPlayAndItsDeclineAnswersAndGivesTheJoystickBack) {
    Play("reward");
    game::IRewardPopUpPresenter* reward = game::PopUps::Instance()->GetReward();
    ASSERT_EQ(reward, &game->Resolve<game::IRewardPopUpPresenter>()) << "the one shared pop-up";
    std::vector<std::string> answers;
    reward->Show(game->Content().LoadAsset<game::RewardPopUpContent>("rewards/AirDrop"), false);
    // Both handlers write to one list, so the compare below proves that the decline came exactly
    // once and that no Watched came with it.
    reward->Watched().Subscribe([&] { answers.push_back("Watched"); });
    reward->Declined().Subscribe([&] { answers.push_back("Declined"); });
    EXPECT_FALSE(game->Resolve<game::IInputService>().IsEnable()) << "the pop-up holds the screen";
    EXPECT_EQ(game->PressWhenUncovered("RewardDeclineButton", 1.0), "");
    EXPECT_EQ(answers, (std::vector<std::string>{"Declined"}));
    EXPECT_TRUE(game->Resolve<game::IInputService>().IsEnable());
    game->RunSeconds(0.5);
    EXPECT_EQ(Group("Canvas/RewardPopUp")->Alpha, 0.0f) << "scaled out and hidden";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
