// A level from the start button to play on the next segment, on the real scene headless: the
// real tank and commander, the stand-in segment parts driven through their test hooks.
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/core/WaitCheckpointState.h"
#include "game/shells/ServiceShells.h"
#include "game/shells/UiShells.h"
#include "game/units/Commander.h"
#include "game/shells/IndicatorShells.h"
#include "game/shells/TankShells.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TankVFX.h"
#include "game/shells/WorldShells.h"
#include "game/units/RedArmySquad.h"
#include "game/world/GameEnvironment.h"
#include "game/ui/Windows.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
struct Flow : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void Start(const std::string& name) {
        game = std::make_unique<GameHarness>(FreshDataDir(name));
        game->Load();
        game->RunSeconds(1.0);
        ASSERT_EQ(game->Click("StartGameButton"), "");
        game->RunSeconds(2.0); // the camera's flight, then the drive-in of the tank and the commander
        ASSERT_EQ(game->States().back(), "PlayGameState");
    }
    // Kills the tank through its health and runs to its Destroyed, 0.5 s later; returns where
    // the tank stood right after the play state's handler (which revives it at once).
    engine::Vector3 KillTank() {
        engine::Vector3 at{-1000, -1000, -1000};
        auto token = Tank().Destroyed.Subscribe([this, &at] { at = Tank().GetTransform().Position(); });
        Tank().Health().Damage(Tank().Health().MaxHealthPoints());
        game->RunSeconds(0.55);
        Tank().Destroyed.Unsubscribe(token);
        return at;
    }
    int Explosions() {
        int count = 0;
        for (game::Explosion* e : game->Scene().FindObjectsOfType<game::Explosion>()) count += e->ExplodeCount;
        return count;
    }
    bool TurbinesBurning() {
        bool burning = !Tank().Effects().Flames().empty();
        for (const auto& flame : Tank().Effects().Flames()) burning &= flame->IsPlaying();
        return burning;
    }
    // Runs frames until the cut-scene's tank has reached the base and the wall starts to lower.
    void RunUntilWallOpens(game::GameEnvironment& won) {
        auto* collider = won.NextLevelRockWall().GetComponent<engine::BoxCollider>();
        for (int i = 0; i < 600 && collider->IsEnabled(); ++i) game->RunFrames(1);
    }
    // Wins `current` by its flagpole and runs the cut-scene: the tank walks into the base, the
    // wall lowers in 2 s, the camera turns back in 1 s, and the checkpoint wait begins.
    void WinIntoCheckpoint(game::GameEnvironment& current) {
        current.MilitaryBase().Flagpole().RaiseFlag();
        game->RunFrames(1);
        RunUntilWallOpens(current);
        game->RunSeconds(3.2);
    }
    template <class T> T& Resolve() { return game->Scene().GetSystem<engine::di::Container>()->Resolve<T>(); }
    game::IEnvironmentSpawner& Spawner() { return Resolve<game::IEnvironmentSpawner>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    game::MainCamera& Camera() { return static_cast<game::MainCamera&>(Resolve<game::ICamera>()); }
    game::TutorialService& Tutorial() { return static_cast<game::TutorialService&>(Resolve<game::ITutorial>()); }
    std::string Label() { return Tutorial().GetTutorialWindow()->LabelText(); }
    bool LabelShown() {
        return game->Scene().Find("Canvas/TutorialWindow/Label")->ActiveSelf();
    }
};
} // namespace

TEST_F(Flow, AWonLevelLeadsThroughTheCutSceneAndTheCheckpointIntoPlayOnTheNextSegment) {
    Start("won");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    EXPECT_TRUE(game->Scene().FindByName("Joystick")->ActiveSelf()) << "play enables input";

    first->RedArmy().Defeated().Raise();
    EXPECT_EQ(Label(), "CAPTURE THE FLAG!");
    EXPECT_EQ(Tutorial().Arrow()->Target, &first->MilitaryBase().Flagpole().GetTransform());

    Tank().GoldenOffer()->Active = true; // a golden period running when the flag goes up
    first->MilitaryBase().Flagpole().RaiseFlag();
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":0,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0})");
    EXPECT_EQ(Tank().GoldenOffer()->CompletedCount, 1) << "the golden period ends with the level";
    EXPECT_FALSE(Tank().GoldenOffer()->GoldenTankOfferActive());
    EXPECT_EQ(first->MilitaryBase().ConfettiCount, 1);
    EXPECT_EQ(engine::Prefs::GetInt("LevelKey", 1), 2) << "the finish raised the level number";
    game->RunFrames(1); // the confetti ends

    // The cut-scene.
    EXPECT_EQ(game->States().back(), "ChangeLevelState");
    game::GameEnvironment* next = Spawner().CurrentEnvironment();
    EXPECT_NE(next, first);
    EXPECT_EQ(Spawner().LastEnvironment(), first);
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":1})") << "the new id is saved at the spawn";
    EXPECT_TRUE(first->MilitaryBase().EnterBarrier().IsOpen);
    EXPECT_TRUE(first->CurrentLevelRockWall().GetSceneObject().ActiveSelf()) << "the wall closes behind";
    EXPECT_TRUE(first->CurrentLevelRockWall().GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_FALSE(next->RedArmy().Squads().front()->GetSceneObject().ActiveInHierarchy()) << "the new army hides";
    EXPECT_EQ(Camera().LookAt, &Tank().GetTransform());
    EXPECT_TRUE(TurbinesBurning());
    EXPECT_FALSE(game->Scene().FindByName("Joystick")->ActiveSelf()) << "input is off through the cut-scene";

    RunUntilWallOpens(*first); // the tank walks into the base at 30 per second
    EXPECT_LT(glm::length(Tank().GetTransform().Position() - first->MilitaryBase().TankTargetPoint().Position()), 1.0f);
    EXPECT_FALSE(TurbinesBurning());
    EXPECT_FALSE(first->NextLevelRockWall().GetComponent<engine::BoxCollider>()->IsEnabled()) << "open at once";
    EXPECT_NE(Camera().LookAt, nullptr) << "the camera follows the tank until the wall is down";
    game->RunSeconds(2.05); // the rocks sink in 2 s
    EXPECT_EQ(Camera().LookAt, nullptr);
    game->RunSeconds(1.1); // the camera turns back in 1 s

    EXPECT_EQ(game->States().back(), "WaitCheckpointState");
    EXPECT_TRUE(next->RedArmy().Squads().front()->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(Commander().AttackZoneView().LineVisible);
    EXPECT_FALSE(Tank().AttackZoneView().LineVisible);

    // Level 2: the arrow first shows the commander's upgrade station and the hint waits for it.
    EXPECT_EQ(Tutorial().Arrow()->Target, &first->MilitaryBase().UpgradeCommanderTrigger());
    game->RunSeconds(10.5);
    EXPECT_NE(Label(), "OPEN THE GATES!");
    Tutorial().Arrow()->ReportArrived();
    game->RunSeconds(10.1);
    EXPECT_EQ(Label(), "OPEN THE GATES!");
    EXPECT_EQ(Tutorial().Arrow()->Target, &first->MilitaryBase().Checkpoint().GetTransform());
    first->MilitaryBase().CommanderEnteredZone.Raise();
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(Tutorial().Arrow()->Target, nullptr);

    int queries = game::NotReadyAd::InterstitialQueries;
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(game->States().back(), "PlayGameState");
    EXPECT_EQ(game::NotReadyAd::InterstitialQueries, queries + 1) << "the interstitial is asked for on the way out";
    EXPECT_EQ(Tank().path.Get(), &next->TankWaypath()) << "the tank takes the new route";
    EXPECT_TRUE(Tank().AttackZoneView().LineVisible);
    // Play now listens to the new segment.
    next->RedArmy().Defeated().Raise();
    EXPECT_EQ(Tutorial().Arrow()->Target, &next->MilitaryBase().Flagpole().GetTransform());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Flow, ALostTankComesBackAtTheRespawnPointOrThePreviousBase) {
    Start("lost");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    EXPECT_EQ(KillTank(), first->TankRespawnPoint().Position()) << "no previous segment";
    EXPECT_EQ(Explosions(), 1);
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_EQ(Tank().path.Get(), &first->TankWaypath());
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints()) << "full health again";
    EXPECT_EQ(game->States().back(), "PlayGameState") << "a lost level does not leave play";

    // The plain revive of the commander during play moves him to the same point.
    Commander().GetTransform().SetPosition({-9, 0, -9});
    Commander().NormalRevive();
    EXPECT_EQ(Commander().GetTransform().Position(), first->TankRespawnPoint().Position());

    // On a later segment: the previous base's tank target point.
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    Commander().GetTransform().SetPosition({-9, 0, -9});
    Commander().NormalRevive(); // outside play: he stays where he is revived
    EXPECT_EQ(Commander().GetTransform().Position(), engine::Vector3(-9, 0, -9));
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(KillTank(), first->MilitaryBase().TankTargetPoint().Position());
    EXPECT_EQ(Explosions(), 2);
}

TEST_F(Flow, ATankWhoseHealthEndsOutsidePlayComesBackWhenPlayResumes) {
    Start("outside");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    Tank().Health().Damage(Tank().Health().MaxHealthPoints());
    game->RunSeconds(1.0); // its Destroyed comes and goes with no play state listening
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_EQ(Explosions(), 0);
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(Explosions(), 1) << "exploded on entering play";
    EXPECT_TRUE(Tank().GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints());
    EXPECT_EQ(Tank().GetTransform().Position(), first->MilitaryBase().TankTargetPoint().Position());
    EXPECT_EQ(Tank().path.Get(), &Spawner().CurrentEnvironment()->TankWaypath());
    Tank().Health().Damage(10);
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints() - 10) << "hurt again";
}

TEST_F(Flow, ARestartDuringTheCheckpointWaitRequestsNoInterstitial) {
    Start("restart");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    int queries = game::NotReadyAd::InterstitialQueries;
    game->App().RequestLoadScene("Main");
    game->RunFrames(1);
    EXPECT_EQ(game::NotReadyAd::InterstitialQueries, queries) << "teardown asked for no interstitial";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
    game->RunSeconds(1.0);
    EXPECT_EQ(game->States().back(), "WaitStartGameState");
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":1})") << "the new segment is where it restarts";
}

TEST_F(Flow, TheHintWaitsUntilTheCommanderHasLeftEveryShopZone) {
    Start("zones");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    auto& wait = Resolve<game::WaitCheckpointState>();
    auto& base = first->MilitaryBase();
    // Level 2: stopped until the arrow reports him near the station...
    EXPECT_FALSE(wait.TutorialTimer().IsStarted);
    base.CommanderEnteredZone.Raise(); // the station's zone
    base.CommanderEnteredZone.Raise(); // the skin shop's, overlapping
    Tutorial().Arrow()->ReportArrived();
    EXPECT_FALSE(wait.TutorialTimer().IsStarted) << "not while he is inside a zone";
    base.CommanderExitZone.Raise();
    EXPECT_FALSE(wait.TutorialTimer().IsStarted) << "still inside the other zone";
    base.CommanderExitZone.Raise();
    EXPECT_TRUE(wait.TutorialTimer().IsStarted);
    EXPECT_FLOAT_EQ(wait.TutorialTimer().ElapsedTime, 0.0f);
    game->RunSeconds(5);
    base.CommanderEnteredZone.Raise();
    base.CommanderExitZone.Raise(); // leaving again counts 10 s afresh
    game->RunSeconds(9);
    EXPECT_NE(Label(), "OPEN THE GATES!");
    game->RunSeconds(1.1);
    EXPECT_EQ(Label(), "OPEN THE GATES!");
    EXPECT_TRUE(LabelShown());
}
