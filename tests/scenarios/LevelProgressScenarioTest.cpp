// The level progress bar on the real scene headless: the real segments, tank and spawner, the
// model and presenter as the container makes and ticks them. The rules are pinned before the level
// starts, with the tank placed along the way and its own movement switched on or off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/app/ContentScene.h"
#include "engine/loop/Time.h"
#include "game/economy/MilitaryBase.h"
#include "game/ui/LevelProgressModel.h"
#include "game/ui/LevelProgressPresenter.h"
#include "game/ui/LevelProgressView.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

struct Progress : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override { Start(); }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    // The game over the game's content, or over the content at `contentDir`.
    void Start(const std::string& contentDir = "") {
        engine::AppOptions options;
        options.ContentDir = contentDir;
        game = std::make_unique<GameHarness>(FreshDataDir("progress"), options);
        game->Load();
        // The loading queue's second step builds the first segment.
        ASSERT_TRUE(game->RunUntil([this] { return Spawner().CurrentEnvironment() != nullptr; }, 2.0));
    }
    game::IEnvironmentSpawner& Spawner() { return game->Resolve<game::IEnvironmentSpawner>(); }
    game::GameEnvironment& Segment() { return *Spawner().CurrentEnvironment(); }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::LevelProgressView& Bar() { return game->Resolve<game::LevelProgressView>(); }
    game::LevelProgressModel& Model() { return game->Resolve<game::LevelProgressModel>(); }

    // Puts the tank `along` the straight way from the segment's start point to its base (0 at the
    // start, 1 at the base, negative behind the start), moving or standing, and runs a frame.
    void Place(float along, bool moving = true) {
        const engine::Vector3 start = Segment().StartPoint().Position();
        const engine::Vector3 base = Segment().MilitaryBase().GetTransform().Position();
        if (moving)
            Tank().Movement().Move({0, 0, 0}); // driving, held in place by the test
        else
            Tank().Movement().Stop();
        Tank().GetTransform().SetPosition(start + (base - start) * along);
        game->RunFrames(1);
    }
    // Puts the commander at the current segment's flagpole (the army has fallen) and runs until
    // its flag is up again.
    void CaptureFlag() {
        game::Flagpole& flagpole = Segment().MilitaryBase().Flagpole();
        game->Scene().FindObjectOfType<game::Commander>()->GetTransform().SetPosition(
            flagpole.GetTransform().Position());
        ASSERT_TRUE(game->RunUntil([&] { return flagpole.IsRaised(); }, 10));
    }
    void KillSquad(game::RedArmySquad& squad) {
        for (game::ITarget* unit : squad.GetAllTargets())
            unit->Damage(100000);
        game->RunFrames(2);
    }
    std::string Icons(const game::LevelProgressView& bar) {
        std::string out;
        for (const auto& icon : bar.SquadIcons())
            out += std::to_string(icon->Id()) + (icon->GetSceneObject().ActiveSelf() ? "+ " : "- ");
        return out + (bar.FinishIcon().GetSceneObject().ActiveSelf() ? "flag+" : "flag-");
    }
};

} // namespace

TEST_F(Progress, TheBarShowsOneMinusTheSquaredDistanceRatioAndOnlyRises) {
    struct Step {
        const char* What;
        float Along;
        bool Moving;
        float Bar;
    };
    // 1 - (1 - along)^2 of the way, never below the highest value shown.
    const Step steps[] = {
        {"at the start", 0.0f, true, 0.0f},
        {"a quarter", 0.25f, true, 0.4375f},
        {"halfway reads 0.75", 0.5f, true, 0.75f},
        {"back toward the start: held", 0.25f, true, 0.75f},
        {"behind the start: held", -0.5f, true, 0.75f},
        {"standing closer: no update", 0.9f, false, 0.75f},
        {"moving again", 0.9f, true, 0.99f},
        {"at the base", 1.0f, true, 1.0f},
    };
    for (const Step& s : steps) {
        Place(s.Along, s.Moving);
        EXPECT_NEAR(Bar().Value(), s.Bar, 0.01f) << s.What;
    }
}

TEST_F(Progress, AFrameWithTheClockStandingStillMovesNothing) {
    Place(0.5f);
    engine::Time::SetTimeScale(0.0f); // as while a full-screen ad holds the clock
    Place(0.9f);
    game->RunFrames(3);
    EXPECT_NEAR(Bar().Value(), 0.75f, 0.01f);
    engine::Time::SetTimeScale(1.0f);
    Place(0.9f);
    EXPECT_NEAR(Bar().Value(), 0.99f, 0.01f);
}

TEST_F(Progress, IconsHideWithTheirSquadsAndTheFlagAndAllComeBackOnTheNextSegment) {
    EXPECT_EQ(Icons(Bar()), "0+ 1+ flag+");
    Place(0.5f);
    KillSquad(*Segment().RedArmy().Squads()[0]);
    EXPECT_EQ(Icons(Bar()), "0- 1+ flag+");
    KillSquad(*Segment().RedArmy().Squads()[1]);
    CaptureFlag();
    EXPECT_EQ(Icons(Bar()), "0- 1- flag-");

    game::GameEnvironment& won = Segment();
    Spawner().SpawnNextEnvironment();
    ASSERT_NE(&Segment(), &won);
    EXPECT_EQ(Icons(Bar()), "0+ 1+ flag+") << "everything back on the next segment";
    EXPECT_EQ(Bar().Value(), 0.0f);
    // The won segment's flag no longer reaches the bar (raised here as if it went up again).
    won.MilitaryBase().Flagpole().Raised.Raise();
    EXPECT_EQ(Icons(Bar()), "0+ 1+ flag+");
    // The new segment's way counts from its own start point.
    Place(0.5f);
    EXPECT_NEAR(Bar().Value(), 0.75f, 0.01f);
}

TEST_F(Progress, IconsSharingAnIdAllHideAndAnIconOfNoSquadNeverHides) {
    // A second bar over the same model: two icons of squad 0 and one of a squad no segment has.
    const std::string file = (std::filesystem::temp_directory_path() / "ironescort-other-bar.json").string();
    std::ofstream(file) << R"({"objects": [{"template": "ui/LevelProgress", "name": "OtherBar", "overrides": {
        "Squad1": {"fields": {"SquadIcon": {"Id": 0}}},
        ".": {"children": [{"name": "Squad7", "components": [{"type": "UiRect"}, {"type": "SquadIcon", "Id": 7}]}],
              "fields": {"LevelProgressView": {"_squadIcons": [
                  {"ref": "OtherBar/Squad0", "component": "SquadIcon"},
                  {"ref": "OtherBar/Squad1", "component": "SquadIcon"},
                  {"ref": "OtherBar/Squad7", "component": "SquadIcon"}]}}}}}]})";
    engine::ContentScene content(testing_support::SourceContentDir());
    engine::RegisterEngineTypes(content.Registry());
    game::RegisterGameTypes(content.Registry());
    engine::ContentStore& store = content.Store();
    store.LoadSceneFile(game->Scene(), file);
    std::filesystem::remove(file);
    auto& other = *game->Scene().Find("OtherBar")->GetComponent<game::LevelProgressView>();
    game::LevelProgressPresenter presenter(&other, &Model());

    KillSquad(*Segment().RedArmy().Squads()[0]);
    EXPECT_EQ(Icons(other), "0- 0- 7+ flag+") << "every icon of the squad's id hides";
    KillSquad(*Segment().RedArmy().Squads()[1]);
    EXPECT_EQ(Icons(other), "0- 0- 7+ flag+") << "no icon of squad 1 on this bar; 7 stays";
    presenter.Dispose();
}

TEST_F(Progress, ASegmentThatStartsAtItsBaseLeavesTheBarAtZero) {
    // A content copy whose first segment's start point stands on its base, at (0, 0, 60).
    testing_support::ContentCopy content("base-start");
    content.Edit("templates/world/Segment0.json", [](nlohmann::json& segment) {
        testing_support::ContentCopy::Object(segment, "StartPoint")["transform"]["position"] = {0, 0, 60};
    });
    Start(content.Dir());
    ASSERT_EQ(
        glm::length(Segment().StartPoint().Position() - Segment().MilitaryBase().GetTransform().Position()),
        0.0f);
    for (float along : {0.0f, 0.5f}) {
        Tank().Movement().Move({0, 0, 0});
        Tank().GetTransform().SetPosition(Segment().StartPoint().Position() +
                                          engine::Vector3(0, 0, -10 * along));
        game->RunFrames(1);
        EXPECT_EQ(Bar().Value(), 0.0f);
        EXPECT_EQ(Model().ProgressPercentage(), 0.0f) << "no infinity, no NaN";
    }
    game.reset();
}

// Every segment template carries exactly the squad ids the bar has icons for, so every icon
// hides when its squad falls, on every segment.
TEST(ProgressContent, EverySegmentsSquadsMatchTheBarsIcons) {
    engine::ContentScene content(testing_support::SourceContentDir());
    engine::RegisterEngineTypes(content.Registry());
    game::RegisterGameTypes(content.Registry());
    engine::ContentStore& store = content.Store();
    std::multiset<int> icons;
    for (const auto& icon :
         store.Template("ui/LevelProgress").GetComponent<game::LevelProgressView>()->SquadIcons())
        icons.insert(icon->Id());
    ASSERT_FALSE(icons.empty());
    int segments = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(testing_support::SourceContentDir() + "/templates/world")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Segment", 0) != 0) continue;
        auto* segment = store.Template("world/" + name).GetComponent<game::GameEnvironment>();
        ASSERT_NE(segment, nullptr) << name;
        std::multiset<int> squads;
        for (game::RedArmySquad* squad : segment->RedArmy().Squads())
            squads.insert(squad->Id());
        EXPECT_EQ(squads, icons) << name;
        ++segments;
    }
    EXPECT_EQ(segments, 3);
}
