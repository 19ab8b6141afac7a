// The developer tools on the real scene headless: out of reach without --dev-tools, and with it the
// panel, its buttons and keys as a tester presses them, each writing only what the game itself
// writes (tokens through the pool and the stack, ownership keys, the time scale).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/InputScript.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/devtools/CheatsPanel.h"
#include "game/devtools/DebugSwitcher.h"
#include "game/devtools/DeveloperMode.h"
#include "game/devtools/FPSDisplay.h"
#include "game/devtools/GoldenTankCheat.h"
#include "game/devtools/SkinsCheat.h"
#include "game/devtools/TimeScaleService.h"
#include "game/devtools/TokensCheat.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/SkinKeys.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinProduct.h"
#include "game/ui/offers/GoldenTankOffer.h"
#include "game/units/BlueArmyTank.h"
#include "game/world/Waypath.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogLines.h"
#include "tests/support/LevelSteps.h"

namespace {

using testing_support::GameHarness;

// These are found by name even while inactive, which the tests with the mode off depend on.
const char* const DevObjects[] = {"CheatsOpenButton", "CheatsPanel", "FpsLabel"};
const char* const PanelButtons[] = {"CheatsCloseButton", "AddTokensButton",      "UnlockSkinsButton",
                                    "TimeScaleX2Button", "TimeScaleResetButton", "DebugSwitchButton"};

// A test calls Play, or builds its own game with other options, before it uses the helpers: they
// all go through the one game held here.
class DevTools : public ::testing::Test {
protected:
    // The time scale and the keys are static and outlive the game, so a test that ended at double
    // speed would otherwise pass that speed on to the next test in the process. The game goes
    // first, so nothing it does while closing can change them after the reset.
    void TearDown() override {
        game.reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }
    // The game at play on a fresh data dir, in developer mode or not, over `content` when set.
    void Play(bool devTools, const std::string& name, const std::string& content = {}) {
        engine::AppOptions options;
        options.DevTools = devTools;
        options.AdsProfile = "nofill";
        options.ContentDir = content;
        game = std::make_unique<GameHarness>(testing_support::FreshDataDir("devtools-" + name), options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    // The result is dereferenced unchecked, so the name must exist in the scene. A test that is
    // unsure looks the object up itself and asserts on the pointer.
    engine::SceneObject& Object(const std::string& name) { return *game->Scene().FindByName(name); }
    engine::Button& Button(const std::string& name) { return *Object(name).GetComponent<engine::Button>(); }
    // The argument true takes in inactive objects, without which the panel's components could not
    // be reached while the developer mode is off.
    template <class T> T& Part() { return *game->Scene().FindObjectOfType<T>(true); }
    // A player's press: the click, then the rest of its frame.
    std::string Press(const std::string& name) {
        // The frame is run even when the click was refused, so a caller can count on one frame for
        // each press. Tests that look at the state within the click's own frame call Click
        // directly.
        std::string why = game->Click(name);
        game->RunFrames(1);
        return why;
    }
    std::string Open() { return Press("CheatsOpenButton"); }
    // A key pressed for one frame and let go the next, as the window delivers it: in the input
    // phase, after the frame's input has begun.
    void Key(const char* key) {
        // The system sets the key on each frame it is in the loop: down on the first, up on the
        // second. The game therefore sees a press and a release on separate frames.
        struct Press : engine::IFrameSystem {
            std::string Key;
            bool Held = true;
            uint32_t Phases() const override { return uint32_t(engine::FramePhase::Input); }
            void RunPhase(engine::FramePhase) override { engine::Input::SetKey(Key, Held); }
        } press;
        press.Key = key;
        game->App().Loop().AddSystem(&press);
        game->RunFrames(1);
        press.Held = false;
        game->RunFrames(1);
        // The loop holds a pointer to a local object, so it has to let go of it before this
        // function returns.
        game->App().Loop().RemoveSystem(&press);
    }
    int Tokens() { return game->Resolve<game::ITokensStack>().Count(); }
    std::string FpsText() { return Object("FpsLabel").GetComponent<engine::Text>()->Value; }
    // The default of -1 tells a key that was never written from one that holds 0, which is a valid
    // rarity and a valid index.
    static int Stored(const std::string& key) { return engine::Prefs::GetInt(key, -1); }
    // The golden cheat's log lines, in order ("golden-tank cheat: 0", ...).
    std::vector<std::string> CheatLines() {
        std::vector<std::string> lines;
        // Each line is cut from the match onwards, so whatever the log puts before the message
        // does not enter the comparison.
        for (const std::string& l : testing_support::LogLines(game->DataDir()))
            if (size_t at = l.find("golden-tank cheat: "); at != std::string::npos) lines.push_back(l.substr(at));
        return lines;
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(DevTools, WithoutTheFlagNothingOfThemIsDrawnPressedOrKeyed) {
    Play(false, "off");
    for (const char* name : DevObjects)
        EXPECT_FALSE(Object(name).ActiveInHierarchy()) << name;
    EXPECT_FALSE(game::DeveloperMode::Enabled());
    EXPECT_NE(game->CanPress("CheatsOpenButton"), "");
    for (const char* name : PanelButtons)
        EXPECT_NE(game->CanPress(name), "") << name;
    // Read before the keys are pressed and compared afterwards, so the check holds whether the
    // skin keys were already written or read as -1.
    const int rarity = Stored("SkinRarity"), index = Stored("SkinIndex");
    Key("f2");
    Key("p");
    EXPECT_FALSE(Part<game::CheatsPanel>().IsOpen());
    EXPECT_EQ(Stored("SkinRarity"), rarity) << "P equips nothing";
    EXPECT_EQ(Stored("SkinIndex"), index);

    // A test switches the mode on: the objects come, the panel still closed.
    game::DeveloperMode::Instance()->SetEnabled(true);
    for (const char* name : DevObjects)
        EXPECT_TRUE(Object(name).ActiveSelf()) << name;
    EXPECT_EQ(game->CanPress("CheatsOpenButton"), "");
    // An active object is not yet an open panel: CheatsPanel has just been found active, while its
    // buttons must stay out of reach until it is opened.
    EXPECT_NE(game->CanPress("AddTokensButton"), "") << "the panel is hidden at start";
}

TEST_F(DevTools, TheOpenButtonTheCloseButtonAndF2OpenAndCloseThePanel) {
    Play(true, "panel");
    game::CheatsPanel& panel = Part<game::CheatsPanel>();
    EXPECT_FALSE(panel.IsOpen());
    ASSERT_EQ(Open(), "");
    EXPECT_TRUE(panel.IsOpen());
    for (const char* name : PanelButtons)
        EXPECT_EQ(game->CanPress(name), "") << name;
    ASSERT_EQ(Press("CheatsCloseButton"), "");
    EXPECT_FALSE(panel.IsOpen());
    // Closing has to take the presses away from the buttons inside as well, not only change what
    // IsOpen answers.
    EXPECT_NE(game->CanPress("AddTokensButton"), "");
    Key("f2");
    EXPECT_TRUE(panel.IsOpen());
    Key("f2");
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(DevTools, DisablingAndEnablingEachComponentLeavesOneListenerPerButton) {
    Play(true, "listeners");
    // Pairs each component with the buttons it listens to, so the same steps can count the
    // listeners on exactly those buttons.
    struct Case {
        engine::Component* Part;
        std::vector<std::string> Buttons;
    };
    const Case cases[] = {
        {&Part<game::CheatsPanel>(), {"CheatsOpenButton", "CheatsCloseButton"}},
        {&Part<game::TokensCheat>(), {"AddTokensButton"}},
        {&Part<game::SkinsCheat>(), {"UnlockSkinsButton"}},
        {&Part<game::GoldenTankCheat>(), {"GoldenTankCheatButton"}},
        {&Part<game::TimeScaleService>(), {"TimeScaleX2Button", "TimeScaleResetButton"}},
        {&Part<game::DebugSwitcher>(), {"DebugSwitchButton"}},
    };
    for (const Case& c : cases) {
        for (const std::string& b : c.Buttons)
            EXPECT_EQ(Button(b).OnClick.RuntimeListenerCount(), 1u) << b;
        c.Part->SetEnabled(false);
        for (const std::string& b : c.Buttons)
            EXPECT_EQ(Button(b).OnClick.RuntimeListenerCount(), 0u) << b;
        // Enabled twice on purpose: the second call changes nothing and must not subscribe again,
        // or one press would act twice.
        c.Part->SetEnabled(true);
        c.Part->SetEnabled(true);
        for (const std::string& b : c.Buttons)
            EXPECT_EQ(Button(b).OnClick.RuntimeListenerCount(), 1u) << b;
    }
    // The whole mode off and on again: still one each.
    game::DeveloperMode::Instance()->SetEnabled(false);
    game::DeveloperMode::Instance()->SetEnabled(true);
    for (const Case& c : cases)
        for (const std::string& b : c.Buttons)
            EXPECT_EQ(Button(b).OnClick.RuntimeListenerCount(), 1u) << b;
}

TEST_F(DevTools, TheTokensButtonAddsFiftyInTheClicksFrameAndIsOffUntilTheNext) {
    Play(true, "tokens");
    ASSERT_EQ(Open(), "");
    const int before = Tokens();
    // Click and not Press, since Press would run a frame and the button would be on again before
    // its disabled state could be seen.
    ASSERT_EQ(game->Click("AddTokensButton"), "");
    EXPECT_EQ(Tokens(), before + 50) << "every token lands in the click's frame";
    EXPECT_FALSE(Button("AddTokensButton").IsEnabled());
    EXPECT_NE(game->Click("AddTokensButton"), "") << "a press meanwhile is refused";
    game->RunFrames(1);
    // Still 50 and not 100, which shows that the refused second click left nothing behind to be
    // carried out on the next frame.
    EXPECT_EQ(Tokens(), before + 50);
    EXPECT_TRUE(Button("AddTokensButton").IsEnabled()) << "on again a frame later";
    EXPECT_EQ(Press("AddTokensButton"), "");
    EXPECT_EQ(Tokens(), before + 100);
    EXPECT_FALSE(engine::Prefs::HasKey("Item_0_1")) << "the tokens button writes no skin";
}

TEST_F(DevTools, AnimatedTheTokensFlyInOneAFrame) {
    testing_support::ContentCopy content("devtools-animated");
    content.Edit("scenes/Main.json", [](nlohmann::json& scene) {
        auto& panel = testing_support::ContentCopy::Object(scene, "Canvas/DevTools/CheatsPanel");
        // The fields are changed in the copied scene, so the component reads them as authored
        // values at load. Five tokens instead of fifty keep the press short enough to follow frame
        // by frame.
        testing_support::ContentCopy::Component(panel, "TokensCheat")["_animate"] = true;
        testing_support::ContentCopy::Component(panel, "TokensCheat")["_addCount"] = 5;
    });
    Play(true, "animated", content.Dir());
    ASSERT_EQ(Open(), "");
    game::ResourcesStack& stack = Part<game::TokensStack>();
    // A token on its way is in InFlight and moves to Count when it lands, so the sum tells how
    // many were launched at any moment, wherever each of them is.
    const int before = stack.Count() + stack.InFlight();
    ASSERT_EQ(game->Click("AddTokensButton"), "");
    EXPECT_EQ(stack.Count() + stack.InFlight(), before + 1);
    // The click itself launched the first token, so frame 2 brings the sum to before + 2 and frame
    // 5 to before + 5, the last of the press.
    for (int frame = 2; frame <= 5; ++frame) {
        game->RunFrames(1);
        EXPECT_EQ(stack.Count() + stack.InFlight(), before + frame) << "frame " << frame;
        EXPECT_FALSE(Button("AddTokensButton").IsEnabled());
    }
    game->RunFrames(1);
    EXPECT_FALSE(Button("AddTokensButton").IsEnabled()) << "one more frame after the last token";
    game->RunFrames(1);
    EXPECT_TRUE(Button("AddTokensButton").IsEnabled());
    game->RunSeconds(1);
    EXPECT_EQ(stack.Count(), before + 5);

    // The mode switched off in the middle of a press ends its routine; the button comes back on
    // with the panel.
    ASSERT_EQ(game->Click("AddTokensButton"), "");
    // The click launches one token and this frame a second, so the press is cut off at two of its
    // five. With the five from the first press this makes the before + 7 expected at the end.
    game->RunFrames(1);
    game::DeveloperMode::Instance()->SetEnabled(false);
    // A whole press takes six frames after its click, so a routine that had survived the switch
    // would have launched its other three tokens by now.
    game->RunFrames(6);
    game::DeveloperMode::Instance()->SetEnabled(true);
    EXPECT_TRUE(Button("AddTokensButton").IsEnabled());
    game->RunSeconds(1);
    EXPECT_EQ(stack.Count(), before + 7) << "the cut-short press added what it had added";
}

TEST_F(DevTools, TheSkinsButtonOwnsTheEightSkinsBesideCommonZeroAndOnlyThose) {
    Play(true, "skins");
    ASSERT_EQ(Open(), "");
    const int rarity = Stored("SkinRarity"), index = Stored("SkinIndex");
    ASSERT_EQ(Press("UnlockSkinsButton"), "");
    // Three rarities by three indices make nine skins. The pair 0,0 must stay unwritten and so
    // reads as -1, and the other eight read 1.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Stored(game::SkinKeys::Owned(r, i)), r == 0 && i == 0 ? -1 : 1) << r << "," << i;
    EXPECT_EQ(Stored("SkinRarity"), rarity) << "nothing is equipped";
    EXPECT_EQ(Stored("SkinIndex"), index);
    // A second press on skins already owned must leave each at 1, neither counting up nor toggling
    // back.
    ASSERT_EQ(Press("UnlockSkinsButton"), "");
    for (const game::SkinId& skin : game::SkinsCheat::UnlockedSkins)
        EXPECT_EQ(Stored(game::SkinKeys::Owned(skin.Rarity, skin.Index)), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("Item_0_0"));
    EXPECT_FALSE(engine::Prefs::HasKey("Item_0_3")) << "the catalogue has three skins per rarity";
}

TEST_F(DevTools, TheSpeedButtonsSetTwoAndOneButNotUnderAnAdWhichGivesOneBack) {
    Play(true, "speed");
    ASSERT_EQ(Open(), "");
    ASSERT_EQ(Press("TimeScaleX2Button"), "");
    // Exact comparison is sound here, because 0, 1 and 2 have exact float values and the scale is
    // set directly, not computed.
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    ASSERT_EQ(Press("TimeScaleResetButton"), "");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_EQ(Press("TimeScaleX2Button"), "");

    // A full-screen ad holds the clock at 0: the presses leave it there, its close gives 1.
    engine::Time::SetTimeScale(0.0f);
    // The answer of the click is not checked, as the rule concerns the clock: whether or not the
    // press gets through, the scale has to stay at 0.
    game->Click("TimeScaleX2Button");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    game->Click("TimeScaleResetButton");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(DevTools, ASpeedPressUnderARewardedAdKeepsTheClockHeldAndTheCloseSetsOne) {
    // This game is built without the "nofill" profile that Play sets, because the test needs a
    // rewarded ad that can really be shown.
    engine::AppOptions options;
    options.DevTools = true;
    game = std::make_unique<GameHarness>(testing_support::FreshDataDir("devtools-ad"), options);
    ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    ASSERT_EQ(Open(), "");
    ASSERT_EQ(Press("TimeScaleX2Button"), "");
    game::IRewardedAd& rewarded = game->Resolve<game::IAdvertisingService>().Rewarded();
    // The ad need not be ready as soon as play begins, so frames are run until it can be shown, up
    // to the limit of 10.
    ASSERT_TRUE(game->RunUntil([&] { return rewarded.CanShow(); }, 10));
    rewarded.Show("rewarded.developer", "developer");
    ASSERT_TRUE(game->RunUntil([] { return engine::Time::TimeScale() == 0.0f; }, 2))
        << "the ad holds the clock";
    game->Click("TimeScaleX2Button");
    game->RunFrames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(game->RunUntil([] { return engine::Time::TimeScale() != 0.0f; }, 60));
    // The scale was 2 when the ad opened, so 1 tells a fixed value from a restored one. A tester
    // has to press the double speed again after an ad.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the closing ad sets 1, whatever was set before";
}

TEST_F(DevTools, TheFrameRateLabelCountsGameTime) {
    testing_support::ContentCopy content("devtools-fps");
    content.Edit("scenes/Main.json", [](nlohmann::json& scene) {
        auto& label = testing_support::ContentCopy::Object(scene, "Canvas/DevTools/FpsLabel");
        // With a window of four frames, a few frames replace all its samples and each average
        // below can be worked out by hand.
        testing_support::ContentCopy::Component(label, "FPSDisplay")["_aprLength"] = 4;
    });
    Play(true, "fps", content.Dir());
    game->RunFrames(4);
    EXPECT_EQ(FpsText(), "60");
    engine::Time::SetTimeScale(2.0f);
    game->RunFrames(2);
    // The window holds two deltas of 1/60 s and two of 2/60 s: together 6/60 s over four frames,
    // or 1/40 s each, so the label reads 40.
    EXPECT_EQ(FpsText(), "40") << "half the deltas doubled: an average of 1/40 s";
    game->RunFrames(2);
    // The last two plain deltas have left the window; four of 2/60 s average 1/30 s.
    EXPECT_EQ(FpsText(), "30");
    engine::Time::SetTimeScale(0.0f);
    game->RunFrames(4);
    // With the clock held, the deltas and their average are 0, and the label has to show 0 rather
    // than the outcome of a division by zero.
    EXPECT_EQ(FpsText(), "0");
    engine::Time::SetTimeScale(1.0f);
    game->RunFrames(4);
    EXPECT_EQ(FpsText(), "60");

    // The FPS button switches the label off and on.
    ASSERT_EQ(Open(), "");
    ASSERT_EQ(Press("DebugSwitchButton"), "");
    EXPECT_FALSE(Object("FpsLabel").ActiveSelf());
    ASSERT_EQ(Press("DebugSwitchButton"), "");
    EXPECT_TRUE(Object("FpsLabel").ActiveSelf());
}

// Tools that cannot work as authored stop the scene's load with an error naming the file and the
// JSON path: a missing reference, a developer object active from load, a switch over an object of
// the game's own, an average of less than one frame.
TEST_F(DevTools, BrokenToolsAreRefusedWhenTheSceneLoads) {
    using nlohmann::json;
    using testing_support::ContentCopy;
    // Edit breaks the scene in one place, and Path is the piece of the JSON path that the load
    // error must contain for that break.
    struct Case {
        const char* Name;
        std::function<void(json&)> Edit;
        const char* Path;
    };
    // Each reference a tool cannot work without, left out.
    auto without = [](const char* object, const char* component, const char* field) {
        // The returned function runs long after this call has ended, so it captures by value; a
        // captured reference to these parameters would dangle.
        return [=](json& scene) {
            ContentCopy::Component(ContentCopy::Object(scene, std::string("Canvas/DevTools/") + object),
                                   component)
                .erase(field);
        };
    };
    const Case cases[] = {
        {"no-canvas-group", without("CheatsPanel", "CheatsPanel", "_canvasGroup"), "_canvasGroup"},
        {"no-close", without("CheatsPanel", "CheatsPanel", "_closeButton"), "_closeButton"},
        {"no-open", without("CheatsPanel", "CheatsPanel", "_openButton"), "_openButton"},
        {"no-add-button", without("CheatsPanel", "TokensCheat", "_addTokenButton"), "_addTokenButton"},
        {"no-stack", without("CheatsPanel", "TokensCheat", "_stack"), "_stack"},
        {"no-unlock", without("CheatsPanel", "SkinsCheat", "_unlockSkinsButton"), "_unlockSkinsButton"},
        {"no-offer", without("CheatsPanel", "GoldenTankCheat", "_goldenTankOffer"), "_goldenTankOffer"},
        {"no-cheat-button", without("CheatsPanel", "GoldenTankCheat", "_cheatButton"), "_cheatButton"},
        {"no-tank", without("CheatsPanel", "GoldenTankCheat", "_blueArmyTank"), "_blueArmyTank"},
        {"no-x2", without("CheatsPanel", "TimeScaleService", "_changeTimeScale"), "_changeTimeScale"},
        {"no-x1", without("CheatsPanel", "TimeScaleService", "_resetTimeScale"), "_resetTimeScale"},
        {"no-switch", without("CheatsPanel", "DebugSwitcher", "_switchButton"), "_switchButton"},
        {"no-text", without("FpsLabel", "FPSDisplay", "_fpsText"), "_fpsText"},
        {"null-object",
         [](json& scene) {
             // The middle entry is broken, so the error has to carry the index of the bad entry
             // and cannot pass by naming the first or the last.
             ContentCopy::Component(ContentCopy::Object(scene, "Canvas/DevTools"),
                                    "DeveloperMode")["_objects"][1] = nullptr;
         },
         "_objects[1]"},
        {"null-switched",
         [](json& scene) {
             // The array is spelled out so that the field stays a list, with one null entry, and
             // the error can point at objects[0].
             ContentCopy::Component(ContentCopy::Object(scene, "Canvas/DevTools/CheatsPanel"),
                                    "DebugSwitcher")["objects"] = json::array({nullptr});
         },
         "objects[0]"},
        {"active-label",
         [](json& scene) { ContentCopy::Object(scene, "Canvas/DevTools/FpsLabel")["active"] = true; },
         "_objects[2]"},
        {"game-object",
         [](json& scene) {
             // The nested braces build a list with one {"ref": ...} object. The reference itself
             // is well formed and names an object outside Canvas/DevTools, so the refusal must
             // come from what it points at.
             ContentCopy::Component(ContentCopy::Object(scene, "Canvas/DevTools/CheatsPanel"),
                                    "DebugSwitcher")["objects"] =
                 json::array({{{"ref", "Canvas/PlayWindow"}}});
         },
         "objects[0]"},
        {"no-frames",
         [](json& scene) {
             ContentCopy::Component(ContentCopy::Object(scene, "Canvas/DevTools/FpsLabel"),
                                    "FPSDisplay")["_aprLength"] = 0;
         },
         "_aprLength"},
    };
    for (const Case& c : cases) {
        // Declared before the game, so it is destroyed after it and the folder exists for as long
        // as the game reads from it. Both are made anew for each case, so no break carries over to
        // the next.
        ContentCopy content(std::string("devtools-") + c.Name);
        content.Edit("scenes/Main.json", c.Edit);
        // Developer mode is not asked for here; the tools are checked when the scene loads, not
        // when they are first used.
        engine::AppOptions options;
        options.ContentDir = content.Dir();
        GameHarness bad(testing_support::FreshDataDir(std::string("devtools-") + c.Name), options);
        try {
            bad.Load();
            // This records a failure without throwing, so the handler below does not take it for
            // the refusal and the remaining cases still run.
            ADD_FAILURE() << c.Name << ": the scene loaded";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("scenes/Main.json"), std::string::npos) << c.Name << ": " << what;
            EXPECT_NE(what.find(c.Path), std::string::npos) << c.Name << ": " << what;
        }
    }
}

TEST_F(DevTools, KeyPPutsOnTheDebugSkinOnlyInDeveloperMode) {
    Play(true, "key-p");
    Key("p");
    EXPECT_EQ(Stored("SkinRarity"), 2);
    EXPECT_EQ(Stored("SkinIndex"), 2);
    engine::Mesh* body =
        game->Scene().Find("Commander/Model/Body/Torso")->GetComponent<engine::MeshRenderer>()->GetMesh();
    // Compared by address: the renderer has to hold the very mesh that the content gives for this
    // path, which relies on both loads sharing one asset. Rarity 2 and index 2 belong to
    // "Legendary2".
    EXPECT_EQ(body, &game->Content().LoadAsset<engine::Mesh>("meshes/skins/Legendary2"));
    // Moved away from 2 first, because otherwise a key press that still equipped the skin would
    // write the value already there and go unnoticed.
    engine::Prefs::SetInt("SkinRarity", 0);
    game::DeveloperMode::Instance()->SetEnabled(false);
    Key("p");
    EXPECT_EQ(Stored("SkinRarity"), 0);
}

TEST_F(DevTools, EveryThirdGoldenPressStartsTheGoldenTankWhereTheTankStands) {
    Play(true, "golden");
    ASSERT_EQ(Open(), "");
    game::GoldenTankOffer& offer = Part<game::GoldenTankOffer>();
    game::BlueArmyTank& tank = game->Resolve<game::BlueArmyTank>();
    game::Waypath& route = *tank.path;
    // The last explosion was on a longer route than the one it drives now, far from here.
    tank.LastWayPointIndex = 1000;
    tank.DeathPosition = {500, 0, 500};
    // Each press goes with its own frame and must land, since a refused one would shift the count
    // of three without any sign of it.
    auto press = [&] { ASSERT_EQ(Press("GoldenTankCheatButton"), ""); };

    press();
    press();
    EXPECT_FALSE(offer.GoldenTankOfferActive()) << "two presses start nothing";
    EXPECT_EQ(tank.DeathPosition, engine::Vector3(500, 0, 500));
    // The cursor can move on only when the route has another point, so this has to hold before the
    // check for cursor + 1 means anything.
    ASSERT_TRUE(route.HasNextPath());
    const int cursor = route.GetPathIndex();
    // Place and cursor are read just before a click that runs no frame, so the tank cannot have
    // driven in between and a jump in its position can come only from the press.
    const engine::Vector3 here = tank.GetTransform().Position();
    ASSERT_EQ(game->Click("GoldenTankCheatButton"), "");
    EXPECT_TRUE(offer.GoldenTankOfferActive()) << "the third starts the golden tank";
    EXPECT_EQ(route.GetPathIndex(), cursor + 1) << "on this route, one point on";
    // The 1000 set above is gone: the index now belongs to the route being driven, and an index
    // from a longer route could lie beyond its end.
    EXPECT_EQ(tank.LastWayPointIndex, cursor + 1);
    EXPECT_LT(glm::length(tank.GetTransform().Position() - here), 0.5f)
        << "the tank shot keeps it where it was";
    EXPECT_NE(offer.ProgressIndicator(), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey(game::GoldenTankOffer::GoldenTankFirst))
        << "the offer's first use stays";
    EXPECT_EQ(offer.TankDestroyedCount(), 0);
    EXPECT_TRUE(offer.CanShowOffer()) << "a destruction during it is still answered";
    // Kept to compare after the sixth press: the same pointer then means that no second period was
    // started over this one.
    game::OfferNotification* indicator = offer.ProgressIndicator();

    // Inside that period the sixth press moves the death place and the cursor and starts nothing.
    press();
    press();
    // The tank drives for a second, so it has left the place of the third press and the new death
    // position cannot match by standing still.
    game->RunSeconds(1);
    const int later = route.GetPathIndex();
    const bool canAdvance = route.HasNextPath();
    const engine::Vector3 there = tank.GetTransform().Position();
    ASSERT_EQ(game->Click("GoldenTankCheatButton"), "");
    EXPECT_EQ(tank.DeathPosition, there);
    EXPECT_EQ(tank.LastWayPointIndex, route.GetPathIndex());
    // After a second of driving the tank may be on its last stretch, so both outcomes are allowed
    // for: one point on while there is a next one, otherwise the cursor stays.
    EXPECT_EQ(route.GetPathIndex(), canAdvance ? later + 1 : later);
    EXPECT_EQ(offer.ProgressIndicator(), indicator) << "the same period";
    // The count is logged from 0 and starts over after 2, so the third and the sixth press both
    // log 2. The sixth is a full third press that finds the golden tank already running.
    EXPECT_EQ(CheatLines(), (std::vector<std::string>{"golden-tank cheat: 0", "golden-tank cheat: 1",
                                                      "golden-tank cheat: 2", "golden-tank cheat: 0",
                                                      "golden-tank cheat: 1", "golden-tank cheat: 2"}));
}

// A tester's session through the input script: tokens, every skin (the skin shop shows them
// unlocked), the golden tank at its third press, the game twice as fast, the panel closed again.
TEST_F(DevTools, ATesterAddsTokensOwnsEverySkinStartsTheGoldenTankAndRunsTheGameFaster) {
    engine::AppOptions options;
    options.DevTools = true;
    options.AdsProfile = "nofill";
    game = std::make_unique<GameHarness>(testing_support::FreshDataDir("devtools-script"), options);
    std::string error;
    // The script beside the game's content in the source tree.
    auto commands = engine::InputScript::Load(
        testing_support::SourceContentDir() + "/../tests/scripts/dev-tools.txt", error);
    ASSERT_TRUE(commands) << error;
    engine::InputScript script(std::move(*commands), "dev-tools.txt");
    std::string failure;
    // The script reports its own failure through this callback, and the waits below print it, so a
    // timeout shows which command went wrong.
    script.OnFailure = [&](const std::string& message) { failure = message; };
    // Added before the load, so the script drives the game from the start: it brings it to
    // PlayGameState itself, without the helpers that the other tests use.
    game->App().Loop().AddSystem(&script);
    game->Load();
    ASSERT_TRUE(game->RunUntil([&] { return testing_support::InState(*game, "PlayGameState"); }, 10))
        << failure;
    const int before = Tokens();
    // The double speed marks the point by which the script has made its token and golden tank
    // presses, so the checks on both come after this wait.
    ASSERT_TRUE(game->RunUntil([] { return engine::Time::TimeScale() == 2.0f; }, 10)) << failure;
    // At least 50 and not exactly 50, as the game is being played meanwhile and may add tokens of
    // its own.
    EXPECT_GE(Tokens(), before + 50);
    EXPECT_TRUE(Part<game::GoldenTankOffer>().GoldenTankOfferActive()) << "the third golden press";
    const double t0 = engine::Time::GameTime();
    game->RunFrames(30);
    // Thirty frames of 1/60 s at scale 2 give 30 × 2/60 = 1 second.
    EXPECT_NEAR(engine::Time::GameTime() - t0, 1.0, 1e-6) << "30 frames run a second of game time";
    ASSERT_TRUE(game->RunUntil([&] { return !Part<game::CheatsPanel>().IsOpen(); }, 5)) << failure;
    EXPECT_EQ(failure, "");
    // The script is a local and the game outlives it until TearDown, so the loop must not keep the
    // pointer.
    game->App().Loop().RemoveSystem(&script);
    for (const game::SkinId& skin : game::SkinsCheat::UnlockedSkins)
        EXPECT_EQ(Stored(game::SkinKeys::Owned(skin.Rarity, skin.Index)), 1);

    game::SkinManager& shop = Part<game::SkinManager>();
    shop.Open();
    game->RunFrames(2);
    for (const char* tab : {"SkinTabCommon", "SkinTabRare", "SkinTabLegendary"}) {
        ASSERT_EQ(Press(tab), "") << tab;
        // The tab's rarity is the first number in the card names: on SkinTabLegendary the cards
        // are SkinProduct_2_0 to SkinProduct_2_2.
        const int rarity = std::string(tab) == "SkinTabCommon" ? 0
                           : std::string(tab) == "SkinTabRare" ? 1
                                                               : 2;
        for (int index = 0; index < 3; ++index) {
            engine::SceneObject* card =
                game->Scene().FindByName(engine::Format("SkinProduct_{0}_{1}", rarity, index));
            // Asserted before use, so a card missing from the shop stops the test with its rarity
            // and index instead of a null dereference.
            ASSERT_NE(card, nullptr) << rarity << "," << index;
            EXPECT_TRUE(card->GetComponent<game::SkinProduct>()->Openned()) << rarity << "," << index;
        }
    }
    // The whole session leaves the offer's first use unspent, so a tester can still see the offer
    // as a new player would.
    EXPECT_FALSE(engine::Prefs::HasKey("GoldenTankFirst"));
}

} // namespace
