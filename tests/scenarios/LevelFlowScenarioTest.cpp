// A level from the start button to play on the next segment, on the real scene headless: the
// real tank, commander, camera and tutorial arrow, the stand-in segment parts driven through their
// test hooks.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/di/Container.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AdNetwork.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads_analytics/AdvertisingConfig.h"
#include "game/core/WaitCheckpointState.h"
#include "game/shells/IndicatorShells.h"
#include "game/shells/ServiceShells.h"
#include "game/shells/TankShells.h"
#include "game/shells/UiShells.h"
#include "game/shells/WorldShells.h"
#include "game/ui/Windows.h"
#include "game/units/AISoldier.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Movement.h"
#include "game/units/RedArmySquad.h"
#include "game/units/TankVFX.h"
#include "game/world/GameEnvironment.h"
#include "game/world/MainCamera.h"
#include "game/world/TutorialArrow.h"
#include "game/world/TutorialService.h"
#include "game/world/Waypath.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"

using testing_support::AnalyticsLines;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
struct Flow : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // Starts a fresh game; `level` is the level number the saved record holds (1 when absent). No
    // ad fills unless a test asks: an interstitial at the checkpoint would hold the game clock.
    void Start(const std::string& name, int level = 1, const std::string& ads = "nofill") {
        const std::string dir = FreshDataDir(name);
        if (level != 1) {
            engine::Prefs::Open(dir);
            engine::Prefs::SetInt("LevelKey", level);
            engine::Prefs::Close();
        }
        engine::AppOptions options;
        options.AdsProfile = ads;
        game = std::make_unique<GameHarness>(dir, options);
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        // The start button as soon as the loading screen has gone: the battles these cases read
        // (a squad aiming at the tank past its second route point) depend on the moment the level
        // starts.
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
        // The camera's flight, then the drive-in of the tank and the commander.
        ASSERT_TRUE(game->RunUntil([this] { return game->States().back() == "PlayGameState"; }, 30));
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
    // Where the tank's blasts are playing: the copies of its explosion effect, each where it died.
    std::vector<engine::Vector3> Blasts() {
        std::vector<engine::Vector3> at;
        for (engine::ParticleSystem* p : game->Scene().FindObjectsOfType<engine::ParticleSystem>())
            if (p->GetSceneObject().Name() == "TankBlast" && p->IsPlaying())
                at.push_back(p->GetTransform().Position());
        return at;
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
    engine::SceneObject& ArrowPivot() { return Tutorial().Arrow()->GetSceneObject(); }
    bool ArrowShown() { return game->Scene().Find("Commander/TutorialArrow/Arrow")->ActiveInHierarchy(); }
    // The arrow is up and its pivot faces `target` on the ground plane.
    bool ArrowPointsAt(const engine::Transform& target) {
        const engine::Vector3 to = target.Position() - ArrowPivot().GetTransform().Position();
        const engine::Vector3 forward = ArrowPivot().GetTransform().Forward();
        return ArrowShown() && engine::math::Angle({forward.x, 0, forward.z}, {to.x, 0, to.z}) < 1.0f;
    }
    // The commander steps up to `target` (well within the arrow's hide distance) for two frames,
    // then back to where he stood.
    void WalkCommanderTo(const engine::Transform& target) {
        const engine::Vector3 was = Commander().GetTransform().Position();
        Commander().GetTransform().SetPosition(target.Position() + engine::Vector3(0, 0, -5));
        game->RunFrames(2);
        Commander().GetTransform().SetPosition(was);
    }
    // Degrees between where the camera looks and the tank.
    float CameraAngleToTank() {
        const engine::Transform& camera = Camera().GetTransform();
        return engine::math::Angle(camera.Forward(), Tank().GetTransform().Position() - camera.Position());
    }
    std::string Label() { return Tutorial().GetTutorialWindow()->LabelText(); }
    bool LabelShown() {
        return game->Scene().Find("Canvas/TutorialWindow/Label")->ActiveSelf();
    }
    bool JoystickShown() { return game->Scene().FindByName("Joystick")->ActiveSelf(); }
    bool ProgressShown() {
        return game->Scene().Find("Canvas/LevelProgress")->GetComponent<engine::CanvasGroup>()->Alpha == 1.0f;
    }
    int Level() { return engine::Prefs::GetInt("LevelKey", 1); }
    const std::string& TankAnimation() {
        return game->Scene().Find("BlueArmyTank/Model")->GetComponent<engine::Animator>()->CurrentStateName();
    }
    float TurnFrom(const engine::Quaternion& a, const engine::Quaternion& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
    // Wins the current level and runs the cut-scene into the checkpoint wait; opens its barrier
    // when `open` (play resumes on the next segment).
    void WinLevel(bool open) {
        game::GameEnvironment& current = *Spawner().CurrentEnvironment();
        WinIntoCheckpoint(current);
        ASSERT_EQ(game->States().back(), "WaitCheckpointState");
        if (open) current.MilitaryBase().Checkpoint().OpenBarrier();
    }
};
} // namespace

TEST_F(Flow, AWonLevelLeadsThroughTheCutSceneAndTheCheckpointIntoPlayOnTheNextSegment) {
    Start("won", 1, "fill");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    EXPECT_TRUE(JoystickShown()) << "play enables input";
    EXPECT_TRUE(ProgressShown()) << "and shows the level progress";

    first->RedArmy().Defeated().Raise();
    EXPECT_EQ(Label(), "CAPTURE THE FLAG!");
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().Flagpole().GetTransform()));

    Tank().GoldenOffer()->Active = true; // a golden period running when the flag goes up
    const engine::Quaternion cameraBefore = Camera().GetTransform().Rotation();
    first->MilitaryBase().Flagpole().RaiseFlag();
    EXPECT_FALSE(LabelShown()) << "the won level takes the hint away";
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
    const float startAngle = CameraAngleToTank();
    game->RunSeconds(0.5);
    EXPECT_LT(CameraAngleToTank(), startAngle) << "the camera turns toward the tank";
    EXPECT_TRUE(TurbinesBurning());
    EXPECT_FALSE(JoystickShown()) << "input is off through the cut-scene";
    EXPECT_FALSE(ProgressShown()) << "the progress bar goes with play";
    EXPECT_EQ(TankAnimation(), "Walk") << "the tank walks into the base";
    // Play no longer listens to the won segment: its army falling or its flag going up again
    // brings back no hint and finishes no second level.
    first->RedArmy().Defeated().Raise();
    first->MilitaryBase().Flagpole().RaiseFlag();
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(first->MilitaryBase().ConfettiCount, 1);

    RunUntilWallOpens(*first); // the tank walks into the base at 30 per second
    EXPECT_LT(glm::length(Tank().GetTransform().Position() - first->MilitaryBase().TankTargetPoint().Position()), 1.0f);
    EXPECT_FALSE(TurbinesBurning());
    EXPECT_EQ(TankAnimation(), "Idle") << "and stands there";
    EXPECT_FALSE(first->NextLevelRockWall().GetComponent<engine::BoxCollider>()->IsEnabled()) << "open at once";
    EXPECT_LT(CameraAngleToTank(), 5.0f) << "the camera watches the tank until the wall is down";
    game->RunSeconds(2.05); // the rocks sink in 2 s
    game->RunSeconds(1.1); // the camera turns back in 1 s
    EXPECT_LT(TurnFrom(Camera().GetTransform().Rotation(), cameraBefore), 0.1f)
        << "to where it looked before";

    EXPECT_EQ(game->States().back(), "WaitCheckpointState");
    EXPECT_TRUE(JoystickShown()) << "the commander may walk to the shops";
    EXPECT_TRUE(next->RedArmy().Squads().front()->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(Commander().AttackZoneView().LineVisible);
    EXPECT_FALSE(Tank().AttackZoneView().LineVisible);

    // Level 2: the arrow first shows the commander's upgrade station and the hint waits for it.
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().UpgradeCommanderTrigger()));
    game->RunSeconds(10.5);
    EXPECT_NE(Label(), "OPEN THE GATES!");
    WalkCommanderTo(first->MilitaryBase().UpgradeCommanderTrigger());
    game->RunSeconds(0.45);
    EXPECT_FALSE(ArrowShown()) << "near the station the arrow goes";
    game->RunSeconds(10.1);
    EXPECT_EQ(Label(), "OPEN THE GATES!");
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().Checkpoint().GetTransform()));
    EXPECT_LT(
        glm::length(Tank().GetTransform().Position() - first->MilitaryBase().TankTargetPoint().Position()),
        1.0f)
        << "the tank waits in the base all the while";
    EXPECT_EQ(TankAnimation(), "Idle");
    first->MilitaryBase().CommanderEnteredZone.Raise();
    EXPECT_FALSE(LabelShown());
    game->RunSeconds(0.45);
    EXPECT_FALSE(ArrowShown());

    const std::string checkpointAd = "video_ads_available ad_type=interstitial.tank.enter.checkpoint";
    EXPECT_TRUE(AnalyticsLines(game->DataDir(), checkpointAd).empty());
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(game->States().back(), "PlayGameState");
    EXPECT_EQ(AnalyticsLines(game->DataDir(), checkpointAd),
              (std::vector<std::string>{checkpointAd +
                                        " placement=enter_checkpoint result=success connection=true"}))
        << "the interstitial shows on the way out";
    EXPECT_EQ(Tank().path.Get(), &next->TankWaypath()) << "the tank takes the new route";
    EXPECT_TRUE(Commander().AttackZoneView().LineVisible) << "both range lines are back";
    EXPECT_TRUE(Tank().AttackZoneView().LineVisible);
    EXPECT_TRUE(ProgressShown());
    // Play now listens to the new segment.
    next->RedArmy().Defeated().Raise();
    EXPECT_TRUE(ArrowPointsAt(next->MilitaryBase().Flagpole().GetTransform()));
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Flow, ALostTankComesBackAtTheRespawnPointOrThePreviousBase) {
    Start("lost");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    EXPECT_EQ(KillTank(), first->TankRespawnPoint().Position()) << "no previous segment";
    EXPECT_EQ(Blasts(), std::vector<engine::Vector3>{Tank().DeathPosition}) << "one blast where it died";
    EXPECT_EQ(Level(), 2) << "the lost level is reported: the level number rises";
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_EQ(Tank().path.Get(), &first->TankWaypath());
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints()) << "full health again";
    EXPECT_EQ(game->States().back(), "PlayGameState") << "a lost level does not leave play";
    // The first squad stands within its range of the respawn point: it fights its way on.
    EXPECT_TRUE(game->RunUntil(
        [&] { return Tank().GetTransform().Position().z > first->TankRespawnPoint().Position().z + 5; }, 60))
        << "and the tank drives its route again";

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
    EXPECT_EQ(Blasts(), std::vector<engine::Vector3>{Tank().DeathPosition}) << "a blast where it died again";
}

TEST_F(Flow, TheSquadFightingALostTankForgetsItAndTheTankDrivesItsRouteFromTheStart) {
    Start("lost-fight");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    game::Waypath& route = first->TankWaypath();
    // The living soldiers of the first squad still alive that aim at the tank.
    auto aimedAtTank = [&] {
        int aimed = 0;
        if (game::RedArmySquad* squad = first->RedArmy().GetAliveSquad())
            for (game::ITarget* unit : squad->GetAllTargets())
                if (auto* soldier = dynamic_cast<game::AISoldier*>(unit); soldier && soldier->IsAlive())
                    aimed += soldier->AttackZone()->CurrentTarget() == &Tank();
        return aimed;
    };
    ASSERT_TRUE(game->RunUntil([&] { return aimedAtTank() > 0 && route.GetPathIndex() >= 2; }, 90))
        << "the tank drives past its first points and a squad takes aim at it";

    // Right after the play state's handler (subscribed at entry, so it runs first).
    int aimedAfterLoss = -1, routePointAfterLoss = -1;
    auto token = Tank().Destroyed.Subscribe([&] {
        aimedAfterLoss = aimedAtTank();
        routePointAfterLoss = route.GetPathIndex();
    });
    const int aimedBeforeLoss = aimedAtTank();
    Tank().Health().Damage(Tank().Health().MaxHealthPoints());
    game->RunSeconds(0.55);
    Tank().Destroyed.Unsubscribe(token);
    EXPECT_GT(aimedBeforeLoss, 0);
    EXPECT_EQ(aimedAfterLoss, 0) << "the squad stops aiming where the tank blew up";
    EXPECT_LE(routePointAfterLoss, 1) << "the revived tank drives its route from the first point";
    EXPECT_EQ(Level(), 2);
}

TEST_F(Flow, ATankWhoseHealthEndsOutsidePlayComesBackWhenPlayResumes) {
    Start("outside");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    Tank().Health().Damage(Tank().Health().MaxHealthPoints());
    game->RunSeconds(1.0); // its Destroyed comes and goes with no play state listening
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_TRUE(Blasts().empty());
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(Blasts(), std::vector<engine::Vector3>{Tank().DeathPosition}) << "exploded on entering play";
    EXPECT_TRUE(Tank().GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints());
    EXPECT_EQ(Tank().GetTransform().Position(), first->MilitaryBase().TankTargetPoint().Position());
    EXPECT_EQ(Tank().path.Get(), &Spawner().CurrentEnvironment()->TankWaypath());
    Tank().Health().Damage(10);
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints() - 10) << "hurt again";
}

TEST_F(Flow, ARestartDuringTheCheckpointWaitRequestsNoInterstitial) {
    Start("restart", 1, "fill");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    const auto& network = engine::platform::AdNetwork::Instance();
    const std::string unit = Resolve<game::AdvertisingConfig>().AndroidKeyInterstitial;
    ASSERT_TRUE(network.IsInterstitialReady(unit));
    game->App().RequestLoadScene("Main");
    game->RunFrames(1);
    EXPECT_TRUE(network.IsInterstitialReady(unit)) << "teardown showed no interstitial";
    EXPECT_TRUE(AnalyticsLines(game->DataDir(), "video_ads_available ad_type=interstitial").empty());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
    EXPECT_TRUE(game->RunUntilState("WaitStartGameState"));
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":1})") << "the new segment is where it restarts";
}

TEST_F(Flow, TeardownDuringTheCheckpointWaitSendsTheTankNowhere) {
    Start("teardown");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    const engine::Vector3 waiting = Tank().GetTransform().Position();
    // The scene's dispose list, as a reload or quit runs it while every object is still alive.
    game->Scene().GetSystem<engine::di::Container>()->OnBeforeTeardown();
    EXPECT_EQ(Tank().path.Get(), &first->TankWaypath()) << "no new route was sent";
    EXPECT_FALSE(Tank().Movement().IsMoving());
    EXPECT_EQ(Tank().GetTransform().Position(), waiting);
}

TEST_F(Flow, AwayFromLevelTwoTheOpenGatesHintComesAfterTenSecondsOfGameTime) {
    Start("level-five", 4);
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    ASSERT_EQ(Level(), 5);
    EXPECT_FALSE(ArrowShown()) << "no arrow to the upgrade station first";
    engine::Time::SetTimeScale(0); // a full-screen advertisement holds the game clock
    game->RunSeconds(12);
    EXPECT_FALSE(LabelShown());
    engine::Time::SetTimeScale(1);
    game->RunSeconds(9.5); // the wait began about 0.2 s before the clock stopped
    EXPECT_FALSE(LabelShown());
    game->RunSeconds(0.6);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), "OPEN THE GATES!");
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().Checkpoint().GetTransform()));
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(game->States().back(), "PlayGameState");
    EXPECT_FALSE(LabelShown()) << "the hint goes when the barrier opens";
    game->RunSeconds(0.45);
    EXPECT_FALSE(ArrowShown()) << "the arrow with it";
}

TEST_F(Flow, AShopZoneLeftOpenAtOneCheckpointNeitherHoldsTheNextHintNorReachesIntoPlay) {
    Start("zones-twice");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    ASSERT_EQ(game->States().back(), "WaitCheckpointState");
    first->MilitaryBase().CommanderEnteredZone.Raise();
    first->MilitaryBase().Checkpoint().OpenBarrier(); // opened while he stands in the station
    ASSERT_EQ(game->States().back(), "PlayGameState");
    game::GameEnvironment* second = Spawner().CurrentEnvironment();
    // The won base is left behind: its zones and its barrier no longer touch play.
    second->RedArmy().Defeated().Raise();
    const size_t states = game->States().size();
    first->MilitaryBase().CommanderEnteredZone.Raise();
    first->MilitaryBase().Checkpoint().OpenBarrier();
    EXPECT_EQ(game->States().size(), states) << "play is not entered again";
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), "CAPTURE THE FLAG!");

    WinLevel(false);
    ASSERT_EQ(Level(), 3);
    game::MilitaryBase& base = second->MilitaryBase();
    base.CommanderEnteredZone.Raise();
    game->RunSeconds(12); // no hint while he shops
    EXPECT_FALSE(LabelShown());
    base.CommanderExitZone.Raise(); // he has left the only zone he is in: 10 s afresh
    game->RunSeconds(9.5);
    EXPECT_FALSE(LabelShown());
    game->RunSeconds(0.6);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), "OPEN THE GATES!");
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
    WalkCommanderTo(base.UpgradeCommanderTrigger()); // the arrow reports him near the station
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
