// Failures that must not freeze the level flow, on the real scene headless over a copy of the
// content broken in one place: a loading operation or an initialise step that throws, no level
// segment at all, and a scene that lacks a part the game states need.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/core/LoadingGameState.h"
#include "game/economy/CommanderUpgrader.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/BlueArmyTank.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/GameHarness.h"

using testing_support::ContentCopy;
using testing_support::FreshDataDir;
using testing_support::GameHarness;
using Json = nlohmann::json;

namespace {

// A part that fails as soon as it is switched on, as a unit whose content only its own start
// finds broken would.
class FailsWhenEnabled : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FailsWhenEnabled>&) {}

protected:
    void OnEnable() override {
        throw engine::InvalidOperationError("FailsWhenEnabled on '" + GetSceneObject().Path() +
                                            "': broken on purpose");
    }
};

// The commander's upgrader with a saved level it cannot replay.
class FailingCommanderUpgrader : public game::CommanderUpgrader {
public:
    static void Reflect(engine::TypeBuilder<FailingCommanderUpgrader>& t) {
        t.Base<game::CommanderUpgrader>();
    }
    void Initialize() override {
        throw engine::InvalidOperationError("saved attack level 99 has no table row");
    }
};

void RegisterTestParts(engine::TypeRegistry& registry) {
    registry.RegisterComponent<FailsWhenEnabled>().RegisterComponent<FailingCommanderUpgrader>();
}

Json BrokenPart() {
    return Json{{"name", "Broken"}, {"components", Json::array({{{"type", "FailsWhenEnabled"}}})}};
}

// Segment 0, the one a fresh game builds first, with a broken part under `path`: under the root
// the segment cannot be built at all; under its wall it is built and fails only when the loading
// step closes the wall behind it.
void BreakFirstSegment(ContentCopy& content, const std::string& path) {
    content.Edit("templates/world/Segment0.json", [&](Json& segment) {
        ContentCopy::Object(segment, path)["children"].push_back(BrokenPart());
    });
}

bool Logged(const GameHarness& game, const std::string& part) {
    for (const std::string& line : game.Errors())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

struct BrokenContent : ::testing::Test {
    ContentCopy content{TestName()};
    std::string dataDir = FreshDataDir(TestName());
    std::unique_ptr<GameHarness> game;

    void Load() {
        engine::AppOptions options;
        options.ContentDir = content.Dir();
        game = std::make_unique<GameHarness>(dataDir, options);
        RegisterTestParts(game->Registry());
        game->Load();
        // The advertising step, the last of the loading queue, still waits on the consent.
        ASSERT_EQ(game->AcceptConsent(), "");
    }
    float Alpha(const std::string& path) {
        return game->Scene().Find(path)->GetComponent<engine::CanvasGroup>()->Alpha;
    }
    std::vector<std::string> StartUp() {
        return {"LoadingGameState", "InitializeState", "WaitStartGameState"};
    }
};

} // namespace

TEST_F(BrokenContent, ALoadingOperationThatThrowsIsLoggedAndTheQueueGoesOnToTheStartWindow) {
    BreakFirstSegment(content, "CurrentLevelRockWall");
    Load();
    ASSERT_TRUE(game->RunUntilState("WaitStartGameState"));
    EXPECT_TRUE(Logged(*game, "loading step 2 of 3 failed")) << "the segment's step";
    EXPECT_TRUE(Logged(*game, "broken on purpose"));
    EXPECT_EQ(game->States(), StartUp());
    EXPECT_EQ(game->PressWhenUncovered("StartGameButton"), "")
        << "the loading screen goes, the start window answers";
}

TEST_F(BrokenContent, AnInitialiseStepThatThrowsIsLoggedByNameAndTheOtherStepsStillRun) {
    content.Edit("scenes/Main.json", [](Json& scene) {
        ContentCopy::Component(ContentCopy::Object(scene, "CommanderUpgrader"), "CommanderUpgrader")["type"] =
            "FailingCommanderUpgrader";
        // And every reference that names the component by its type.
        std::function<void(Json&)> rename = [&](Json& j) {
            if (j.is_object() && j.value("component", "") == "CommanderUpgrader")
                j["component"] = "FailingCommanderUpgrader";
            if (j.is_structured())
                for (Json& child : j)
                    rename(child);
        };
        rename(scene);
    });
    Load();
    ASSERT_TRUE(game->RunUntilState("WaitStartGameState"));
    ASSERT_EQ(game->Errors().size(), 1u);
    EXPECT_NE(game->Errors()[0].find(
                  "InitializeState: the commander's upgrader failed: saved attack level 99 has no "
                  "table row"),
              std::string::npos)
        << game->Errors()[0];
    EXPECT_FALSE(game->Resolve<game::BlueArmyTank>()
                     .Upgrader()
                     ->Trigger()
                     ->GetComponent<engine::Collider>()
                     ->IsEnabled())
        << "the tank's upgrader ran: its zone is off";
    EXPECT_EQ(engine::Prefs::GetString("Settings"), R"({"IsUseAudio":1,"IsUseVibration":1})")
        << "the settings";
    EXPECT_EQ(game->States(), StartUp());
    EXPECT_EQ(game->PressWhenUncovered("StartGameButton"), "") << "the loading screen goes";
}

TEST_F(BrokenContent, WithNoLevelSegmentTheLoadingScreenSaysSoAndAHeadlessRunEndsAsFailed) {
    BreakFirstSegment(content, "");
    Load();
    ASSERT_TRUE(game->RunUntil([&] { return Logged(*game, "no level segment could be built"); }, 5));
    game->RunSeconds(1.0);
    EXPECT_EQ(game->States(), std::vector<std::string>{"LoadingGameState"});
    EXPECT_TRUE(Logged(*game, "no level segment could be built"));
    EXPECT_EQ(Alpha("Canvas/LoadingScreen"), 1.0f) << "the loading screen stays";
    engine::SceneObject* error = game->Scene().Find("Canvas/LoadingScreen/Error");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->ActiveInHierarchy());
    EXPECT_EQ(error->GetComponent<engine::Text>()->Value, game::LoadingGameState::NoSegmentText);
    EXPECT_TRUE(game->App().QuitRequested());
    EXPECT_EQ(game->App().ExitCode(), 1);
}

TEST(BrokenContentOffscreen, TheMissingSegmentTextIsInTheScreenshotOfTheRenderedFrame) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    if (!engine::Window::Open({engine::WindowMode::Offscreen, 540, 960, "probe"}, error))
        GTEST_SKIP() << "no offscreen GL here: " << error;
    ContentCopy content("offscreen-no-segment");
    BreakFirstSegment(content, "");
    engine::ContentScene scene(content.Dir());
    engine::RegisterEngineTypes(scene.Registry());
    game::RegisterGameTypes(scene.Registry());
    RegisterTestParts(scene.Registry());
    engine::AppOptions options;
    options.Mode = engine::RunMode::Offscreen;
    options.DataDir = FreshDataDir("offscreen-no-segment");
    // Consent given in an earlier run: the loading queue runs to its end by itself.
    engine::Prefs::Open(options.DataDir);
    engine::Prefs::SetInt("GDPRPAccept", 1);
    engine::Prefs::Close();
    options.ScreenshotPath = options.DataDir + "/shot.png";
    options.MaxSeconds = 5;
    options.Speed = 0;
    options.Level = engine::LogLevel::Off;
    int exitCode = 0;
    {
        engine::Application app(options);
        app.SetSceneFactory(scene.Factory());
        exitCode = app.Run("Main");
    }
    EXPECT_EQ(exitCode, 1);
    engine::PixelImage shot;
    ASSERT_TRUE(engine::PixelImage::LoadPng(options.ScreenshotPath, shot, error)) << error;
    // The error text (its own red, authored under the loading screen's middle) over the screen's
    // dark fill: its glyphs show in the text's rect and nowhere above it.
    auto reddish = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                engine::Color c = shot.At(x, y);
                count += c.R > 0.7f && c.G < 0.6f && c.B < 0.55f;
            }
        return count;
    };
    EXPECT_GT(reddish(20, 198, 520, 378), 200) << "the text is drawn";
    EXPECT_EQ(reddish(0, 400, 540, 960), 0);
    engine::Color fill = shot.At(10, 900);
    EXPECT_LT(fill.R, 0.2f) << "over the loading screen";
}

namespace {
struct MissingPart {
    const char* Name;
    const char* Object;    // in scenes/Main.json
    const char* Component; // whose field is left out
    const char* Field;     // empty: the component itself is left out
    const char* Error;     // the composition's error
};

class MissingParts : public BrokenContent, public ::testing::WithParamInterface<MissingPart> {};
} // namespace

TEST_P(MissingParts, StopTheCompositionNamingWhoNeedsThemAndWhat) {
    const MissingPart& c = GetParam();
    content.Edit("scenes/Main.json", [&](Json& scene) {
        Json& object = ContentCopy::Object(scene, c.Object);
        Json& component = ContentCopy::Component(object, c.Component);
        if (*c.Field) {
            ASSERT_EQ(component.erase(c.Field), 1u);
            return;
        }
        Json& components = object["components"];
        for (size_t i = 0; i < components.size(); ++i)
            if (&components[i] == &component) components.erase(i);
    });
    try {
        Load();
        FAIL() << "the scene was composed without " << c.Field;
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MissingParts,
    ::testing::Values(MissingPart{"tutorial_window", "Tutorial", "TutorialService", "_tutorialWindow",
                                  "PlayGameState: _tutorial.TutorialWindow is not set"},
                      MissingPart{"tutorial_arrow", "Tutorial", "TutorialService", "_tutorialArrow",
                                  "PlayGameState: _tutorial.Arrow is not set"},
                      MissingPart{"tank_station", "BlueArmyTank", "BlueArmyTank", "_tankUpgrader",
                                  "PlayGameState: _blueArmyTank.Upgrader is not set"},
                      MissingPart{"pop_ups", "Canvas", "UiRoot", "_popUps",
                                  "AdvertisingService: _uiRoot.PopUps is not set"},
                      MissingPart{"level_progress", "Installers", "UiInstaller", "_levelProgressView",
                                  "UiInstaller on 'Installers': field _levelProgressView is not set"},
                      MissingPart{"offer_buttons_holder", "OffersNotificationManager",
                                  "OffersNotificationManager", "",
                                  "_offerNotificationManager: \"OffersNotificationManager\" has no "
                                  "OffersNotificationManager component"}),
    [](const auto& info) { return std::string(info.param.Name); });
