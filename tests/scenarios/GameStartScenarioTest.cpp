// The game from launch to the start of a level, on the real scene headless.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/di/Container.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ProgressionAnalytics.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TankUpgrader.h"
#include "game/economy/TokensStack.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/ICommander.h"
#include "game/world/ICamera.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

// Walks the start-up through the harness's recorded state history: consent first, then frames
// until the waiting state is reached, then the button press that adds the next state.
TEST(GameStart, LoadsInitialisesAndWaitsForTheStartButton) {
    GameHarness game(FreshDataDir("start"));
    game.Load();
    ASSERT_EQ(game.AcceptConsent(), "");
    ASSERT_TRUE(game.RunUntilState("WaitStartGameState"));
    // The whole history is compared, not just its last entry, so an extra, missing or reordered
    // state fails here.
    EXPECT_EQ(game.States(), (std::vector<std::string>{"LoadingGameState", "InitializeState", "WaitStartGameState"}));
    EXPECT_EQ(game.PressWhenUncovered("StartGameButton"), "") << "pressed once the loading screen has gone";
    game.RunFrames(3);
    // Three states are already checked, so index 3 is the one the press led to. Asserting the size
    // first ends the test before the index could run past the end.
    ASSERT_GE(game.States().size(), 4u);
    EXPECT_EQ(game.States()[3], "StartLevelState");
    // Hidden on the way out, the start window is gone at the end of that frame.
    EXPECT_EQ(game.Scene().Find("Canvas/StartWindow"), nullptr);
    // The message after << is built only when the expectation fails, that is with at least one
    // error, so front() is not called on an empty list.
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

namespace {
// The window must exist and carry a CanvasGroup, as neither lookup is checked. Once the loading
// screen has been removed from the scene, for example, its alpha can't be read this way.
float Alpha(GameHarness& game, const std::string& window) {
    return game.Scene().Find("Canvas/" + window)->GetComponent<engine::CanvasGroup>()->Alpha;
}
} // namespace

TEST(GameStart, TheUpgradeWindowHidesThroughTheDriveInThenThePlayAndUpgradeWindowsOpen) {
    GameHarness game(FreshDataDir("windows"));
    game.Load();
    ASSERT_EQ(game.AcceptConsent(), "");
    ASSERT_EQ(game.PressWhenUncovered("StartGameButton"), "");
    // A single frame keeps the reading inside the drive-in. Waiting for PlayGameState before
    // reading would find both alphas at 1 and miss the hidden stretch.
    game.RunFrames(1);
    ASSERT_EQ(game.States().back(), "StartLevelState");
    EXPECT_EQ(Alpha(game, "UpgradeWindow"), 0.0f) << "hidden on leaving the start";
    EXPECT_EQ(Alpha(game, "PlayWindow"), 0.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.States().back() == "PlayGameState"; }, 10));
    EXPECT_EQ(Alpha(game, "PlayWindow"), 1.0f) << "the drive-in over, play's windows are up";
    EXPECT_EQ(Alpha(game, "UpgradeWindow"), 1.0f);
}

// Follows one initialisation in order by stopping the game on both sides of the 200 ms wait: the
// upgrades are checked before it, the settings and the loading screen after it.
TEST(GameStart, InitialisingAppliesTheUpgradesAtOnceThenTheSettingsAfter200MsThenLiftsTheLoadingScreen) {
    GameHarness game(FreshDataDir("initialise"));
    game.Load();
    ASSERT_EQ(game.AcceptConsent(), "");
    auto loadingShown = [&] { return Alpha(game, "LoadingScreen") > 0; };
    auto& tank = game.Resolve<game::BlueArmyTank>();
    auto& camera = game.Resolve<game::ICamera>();
    // Stops as soon as the second state is entered, so the time run below is counted from the
    // start of InitializeState.
    ASSERT_TRUE(game.RunUntil([&] { return game.States().size() == 2; }, 2));
    ASSERT_EQ(game.States().back(), "InitializeState");
    EXPECT_FALSE(tank.Upgrader()->Trigger()->GetComponent<engine::Collider>()->IsEnabled())
        << "the tank's upgrader is initialised at once: its zone is off";
    // The settings come next: the upgrades are applied by then and the loading screen still up.
    int settingsChanges = 0;
    bool loadingShownAtSettings = false;
    // The post-increment makes only the first notification see 0, so the loading screen is sampled
    // at the audio change and the vibration change leaves that sample alone. The lambda holds
    // references to this test's locals, which is why it is unsubscribed below rather than left on
    // the static event.
    auto token = game::GameSettings::OnSettingsChanged.Subscribe([&] {
        if (settingsChanges++ == 0) loadingShownAtSettings = loadingShown();
    });
    // 0.15 s falls short of the 0.2 s wait; the further 0.1 s below brings the total to 0.25 s,
    // just past it. Widening the first step beyond 0.2 s would break the checks between the two.
    game.RunSeconds(0.15);
    EXPECT_EQ(settingsChanges, 0) << "not before 200 ms of game time";
    EXPECT_FALSE(engine::Prefs::HasKey("Settings"));
    // The same call succeeds near the end of the test, so the pair shows that the target is set
    // between the two points.
    EXPECT_THROW(camera.MoveToStartPoint(nullptr), engine::NullReferenceError)
        << "the camera has no target yet";
    EXPECT_TRUE(loadingShown());
    game.RunSeconds(0.1);
    game::GameSettings::OnSettingsChanged.Unsubscribe(token);
    EXPECT_EQ(settingsChanges, 2) << "audio, then vibration";
    EXPECT_TRUE(loadingShownAtSettings);
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":1,"IsUseVibration":1})");
    EXPECT_TRUE(game.Resolve<game::IGameSettings>().IsUseAudio());
    EXPECT_EQ(game.States().back(), "WaitStartGameState");
    // About 0.05 s of the 1 s fade has run by now, so the screen still exists and its alpha can be
    // read. The next full second takes it past the end.
    EXPECT_LT(Alpha(game, "LoadingScreen"), 1.0f) << "lifted: it fades out";
    game.RunSeconds(1.0);
    EXPECT_EQ(game.Scene().Find("Canvas/LoadingScreen"), nullptr) << "and is gone after its 1 s fade";
    // The commander is the target: flown out early, the camera ends up following him, at the start
    // point's offset (0, 14, -16) from where he stands.
    ASSERT_NO_THROW(camera.MoveToStartPoint(nullptr));
    game.RunSeconds(3);
    // The commander's position is read after the 3 s, so the expected point is where he stands
    // now, not where he stood when the flight began.
    const engine::Vector3 behind =
        game.Resolve<game::ICommander>().GetTransform().Position() + engine::Vector3(0, 14, -16);
    EXPECT_LT(glm::length(camera.GetTransform().Position() - behind), 0.1f);
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST(GameStart, TheGameRunsAtSixtyFramesASecondWithoutVerticalSync) {
    GameHarness game(FreshDataDir("pacing"));
    // Time's settings are static and could already hold the expected values from an earlier test.
    // Starting from 30 and 1 proves that loading sets 60 and 0.
    engine::Time::SetTargetFrameRate(30);
    engine::Time::SetVSyncCount(1);
    game.Load();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Time::VSyncCount(), 0);
}

TEST(GameStart, TheStartButtonIsCoveredWhileLoading) {
    GameHarness game(FreshDataDir("covered"));
    game.Load();
    game.RunFrames(1);
    // Click reports why it could not press, and the text has to name the object in the way.
    // Consent is left unanswered, as the loading screen alone is being looked for.
    std::string why = game.Click("StartGameButton");
    EXPECT_NE(why.find("Canvas/LoadingScreen"), std::string::npos) << why;
}

TEST(GameStart, AReloadReadsBackWhatTeardownSaved) {
    GameHarness game(FreshDataDir("reload"));
    game.Load();
    ASSERT_EQ(game.AcceptConsent(), "");
    ASSERT_TRUE(game.RunUntilState("WaitStartGameState"));
    // A change in memory that no save moment wrote yet: only teardown's SaveAll stores it.
    auto& saves =
        game.Scene().GetSystem<engine::di::Container>()->Resolve<ZorvikGames::Save::ISaveLoadService>();
    // 7 differs from the 0 a fresh record holds, so finding it after the reload means it was
    // stored and read back.
    saves.GetStorage<ZorvikGames::Save::CommanderStorage>().CommanderData().TokensInStorage = 7;
    game.App().RequestLoadScene("Main");
    game.RunFrames(2);
    // The scene has been replaced, so the service is resolved again from the new scene's
    // container. From here on saves serves for its address alone and must not be read through.
    auto& fresh =
        game.Scene().GetSystem<engine::di::Container>()->Resolve<ZorvikGames::Save::ISaveLoadService>();
    EXPECT_NE(&fresh, &saves);
    EXPECT_EQ(fresh.GetStorage<ZorvikGames::Save::CommanderStorage>().CommanderData().TokensInStorage, 7);
    // The harness keeps its history across the reload: three states from the first start-up and
    // three from the second make 6, and index 3 is where the second begins.
    ASSERT_TRUE(game.RunUntil([&] { return game.States().size() == 6u; }, 10));
    // the whole start-up ran again on the fresh scene
    EXPECT_EQ(game.States()[3], "LoadingGameState");
}

namespace {
std::vector<std::string> Dispatch(GameHarness& game, engine::di::Container::DispatchList list) {
    return game.Scene().GetSystem<engine::di::Container>()->DispatchTypes(list);
}
} // namespace

// Vector equality covers order as well as membership, so registering a type in another position
// changes the result just as adding or removing one does. A type may stand in several lists, as
// game::Commander does in Tick and FixedTick.
TEST(GameStart, TheSceneComposesTheFourDispatchLists) {
    GameHarness game(FreshDataDir("dispatch"));
    game.Load();
    using L = engine::di::Container::DispatchList;
    EXPECT_EQ(Dispatch(game, L::Tick),
              (std::vector<std::string>{"game::Commander", "game::BlueArmyTank", "game::EnvironmentSpawner",
                                        "game::LevelProgressPresenter"}));
    EXPECT_EQ(Dispatch(game, L::FixedTick),
              (std::vector<std::string>{"game::Commander", "game::BlueArmyTank", "game::Player",
                                        "game::EnvironmentSpawner", "game::MainCamera"}));
    EXPECT_EQ(Dispatch(game, L::Initialize),
              (std::vector<std::string>{"game::TutorialService", "game::RewardPopUpPresenter",
                                        "game::SettingsScreenPresenter"}));
    EXPECT_EQ(Dispatch(game, L::Dispose),
              (std::vector<std::string>{"game::AdvertisingService", "ZorvikGames::Save::SaveLoadService",
                                        "game::GameStateMachine", "game::RewardPopUpPresenter",
                                        "game::AirStrikePopUpPresenter", "game::LevelProgressPresenter",
                                        "game::LevelProgressModel", "game::SettingsScreenPresenter"}));
}

TEST(GameStart, EveryRecordIsInMemoryWhenBootstrapsStartReturns) {
    std::string dir = FreshDataDir("records");
    {
        // The records are written and the store closed before the harness takes the same
        // directory, so the game finds them as if left by an earlier run.
        engine::Prefs::Open(dir);
        engine::Prefs::SetString("EnvironmentData", R"({"Id":2})");
        engine::Prefs::SetString("Commander", R"({"TokensInStorage":12})");
        engine::Prefs::Close();
    }
    GameHarness game(dir);
    game.Load();
    // Loading the scene alone does not run the start steps; the first frame does, and the pair of
    // checks around it pins the client's start to that frame.
    EXPECT_FALSE(engine::platform::ProgressionAnalytics::Instance().IsInitialized());
    game.RunFrames(1); // the start steps: Bootstrap's first, which runs the first loading operation
    EXPECT_TRUE(engine::platform::ProgressionAnalytics::Instance().IsInitialized())
        << "the game-analytics client is started before any level event";
    auto& saves =
        game.Scene().GetSystem<engine::di::Container>()->Resolve<ZorvikGames::Save::ISaveLoadService>();
    EXPECT_EQ(saves.GetStorage<ZorvikGames::Save::CommanderStorage>().CommanderData().TokensInStorage, 12);
    EXPECT_EQ(saves.GetStorage<ZorvikGames::Save::EnvironmentStorage>().EnvironmentData().Id, 2);
    // The cast is unchecked and holds because the scene's ICommander is a game::Commander; the
    // stack in flight is reached through that class.
    auto& commander = static_cast<game::Commander&>(game.Resolve<game::ICommander>());
    EXPECT_EQ(commander.Stack().InFlight(), 12)
        << "the commander's own start step, after Bootstrap's, found the record loaded";
    ASSERT_EQ(game.AcceptConsent(), "");
    EXPECT_TRUE(game.RunUntilState("WaitStartGameState"));
    // The 12 tokens are counted in flight after the first frame and on the stack by now, so none
    // was lost or doubled on the way.
    EXPECT_EQ(game.Resolve<game::ITokensStack>().Count(), 12) << "landed on his back";
}

// The harness lives in an inner block so that its destruction, which stands for quitting, is over
// before the store is reopened. The records are compared as exact text, so a renamed or reordered
// field fails too.
TEST(GameStart, QuittingWritesTheFourRecords) {
    std::string dir = FreshDataDir("quit");
    {
        GameHarness game(dir);
        game.Load();
        ASSERT_EQ(game.AcceptConsent(), "");
        ASSERT_TRUE(game.RunUntilState("WaitStartGameState"));
    }
    engine::Prefs::Open(dir);
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":0,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0})");
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":0})");
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":1,"IsUseVibration":1})");
    engine::Prefs::Close();
}
