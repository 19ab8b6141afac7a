// The chain of level segments on the real scene and content, headless: the first segment at
// loading, the next one laid beyond it at each won level, the one two back destroyed.
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/Ground.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
game::IEnvironmentSpawner& Spawner(GameHarness& game) {
    return game.Scene().GetSystem<engine::di::Container>()->Resolve<game::IEnvironmentSpawner>();
}

// Wins the current level by playing it (the army killed, the flag captured, the cut-scene into the
// checkpoint wait) and opens the checkpoint: play goes on in the next segment.
void WinLevel(GameHarness& game) {
    game::GameEnvironment* won = testing_support::WinIntoCheckpoint(game);
    ASSERT_NE(won, nullptr);
    ASSERT_EQ(testing_support::OpenCheckpoint(game, *won), "");
    ASSERT_TRUE(game.RunUntil([&] { return game.States().back() == "PlayGameState"; }, 1));
    ASSERT_EQ(testing_support::DeclineRateUs(game), "");
}

// Whether straight down from `at` there is a collider marked as ground.
bool GroundBelow(const engine::Vector3& at) {
    auto hit = engine::Physics::Raycast(at + engine::Vector3(0, 5, 0), {0, -1, 0}, 20);
    return hit && hit->HitCollider && hit->HitCollider->GetComponent<game::Ground>();
}
} // namespace

TEST(SegmentChain, TheFirstSegmentAtLoadingThenEachWonLevelLaysTheNextBeyondIt) {
    GameHarness game(FreshDataDir("segment-chain"));
    game.Load();
    ASSERT_EQ(game.AcceptConsent(), "");
    ASSERT_TRUE(game.RunUntilState("WaitStartGameState"));
    engine::Ref<game::GameEnvironment> first = Spawner(game).CurrentEnvironment();
    ASSERT_TRUE(first) << "built at loading";
    EXPECT_EQ(first->Id(), 0);
    EXPECT_EQ(Spawner(game).LastEnvironment(), first.Get());
    EXPECT_TRUE(first->CurrentLevelRockWall().GetSceneObject().ActiveSelf()) << "closed behind";
    // The route runs over ground from the respawn point on.
    game::Waypath& route = first->TankWaypath();
    EXPECT_TRUE(GroundBelow(first->TankRespawnPoint().Position()));
    for (int i = 0; route.HasNextPath(); ++i, route.NextWaypath())
        EXPECT_TRUE(GroundBelow(route.CurrentPath().Position())) << "route point " << i;
    route.ResetWaypath();

    ASSERT_EQ(game.PressWhenUncovered("StartGameButton"), "");
    // The camera's flight, then the drive-in of the tank and the commander.
    ASSERT_TRUE(game.RunUntil([&] { return game.States().back() == "PlayGameState"; }, 30));

    WinLevel(game);
    engine::Ref<game::GameEnvironment> second = Spawner(game).CurrentEnvironment();
    EXPECT_EQ(second->Id(), 1);
    EXPECT_EQ(Spawner(game).LastEnvironment(), first.Get());
    const engine::Vector3 firstAt = first->GetTransform().Position();
    const float firstLength = first->Lenght(), secondLength = second->Lenght();
    EXPECT_EQ(second->GetTransform().Position(), firstAt + engine::Vector3(0, 0, firstLength))
        << "end to end";
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":1})");
    EXPECT_TRUE(GroundBelow(second->TankWaypath().CurrentPath().Position()));

    WinLevel(game);
    engine::Ref<game::GameEnvironment> third = Spawner(game).CurrentEnvironment();
    EXPECT_EQ(third->Id(), 2);
    EXPECT_EQ(third->GetTransform().Position(), firstAt + engine::Vector3(0, 0, firstLength + secondLength));
    EXPECT_FALSE(first) << "the segment two back is destroyed";
    EXPECT_TRUE(second);
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":2})");

    WinLevel(game);
    game.RunFrames(1);
    EXPECT_EQ(Spawner(game).CurrentEnvironment()->Id(), 0) << "the cycle starts over";
    EXPECT_FALSE(second);
    EXPECT_EQ(game.Scene().FindObjectsOfType<game::GameEnvironment>().size(), 2u);
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
}

TEST(SegmentChain, AStaleRecordStartsTheCycleOverAndSaysSo) {
    std::string dir = FreshDataDir("segment-stale");
    engine::Prefs::Open(dir);
    engine::Prefs::SetString("EnvironmentData", R"({"Id":9})");
    engine::Prefs::Close();
    GameHarness game(dir);
    game.Load();
    ASSERT_EQ(game.AcceptConsent(), "");
    game.RunUntilState("WaitStartGameState");
    ASSERT_NE(Spawner(game).CurrentEnvironment(), nullptr);
    EXPECT_EQ(Spawner(game).CurrentEnvironment()->Id(), 0);
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":0})");
    EXPECT_EQ(game.States().back(), "WaitStartGameState") << "the loading step went on";
}
