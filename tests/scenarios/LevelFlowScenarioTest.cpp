// A level from the start button to play on the next segment, on the real scene headless and
// played as a player plays it: the army killed through its units' health, the commander walked by
// joystick to the flagpole, into the base's buildings and to the checkpoint.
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
#include "game/units/AttackZoneView.h"
#include "game/ui/Windows.h"
#include "game/ui/offers/GoldenTankOffer.h"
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
#include "tests/support/LevelSteps.h"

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
    // Kills the tank through its health and runs to its Destroyed, 0.5 s later, then declines the
    // golden tank it offers; returns where the tank stood right after the play state's handler
    // (which revives it at once).
    engine::Vector3 KillTank() {
        engine::Vector3 at{-1000, -1000, -1000};
        auto token = Tank().Destroyed.Subscribe([this, &at] { at = Tank().GetTransform().Position(); });
        Tank().Health().Damage(Tank().Health().MaxHealthPoints());
        game->RunSeconds(0.55);
        Tank().Destroyed.Unsubscribe(token);
        EXPECT_EQ(testing_support::DeclineGoldenTank(*game), "");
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
        for (const auto& flame : Tank().Effects().Flames())
            burning &= flame->IsPlaying();
        return burning;
    }
    // Runs frames until the cut-scene's tank has reached the base and the wall starts to lower.
    void RunUntilWallOpens(game::GameEnvironment& won) {
        auto* collider = won.NextLevelRockWall().GetComponent<engine::BoxCollider>();
        for (int i = 0; i < 600 && collider->IsEnabled(); ++i)
            game->RunFrames(1);
    }
    // Kills the current army through its units' health.
    void DefeatArmy() { ASSERT_EQ(testing_support::DefeatArmy(*game), ""); }
    // Walks the commander by joystick to `part` of `segment`'s base.
    void WalkTo(game::GameEnvironment& segment, const std::string& part) {
        ASSERT_EQ(game->WalkTo(testing_support::BasePart(segment, part)), "");
    }
    // Wins `current` by playing: the army killed, the flag captured; then the cut-scene (the tank
    // walks into the base, the wall lowers in 2 s, the camera turns back in 1 s) into the wait.
    void WinIntoCheckpoint(game::GameEnvironment& current) {
        ASSERT_EQ(testing_support::WinIntoCheckpoint(*game), &current);
    }
    // Opens the won base's checkpoint by standing at it; play goes on. A rate-us pop-up that the
    // first opened checkpoint offers is answered "no", so the commander can walk on.
    void OpenCheckpoint(game::GameEnvironment& won) {
        ASSERT_EQ(testing_support::OpenCheckpoint(*game, won), "");
        ASSERT_EQ(game->States().back(), "PlayGameState");
        ASSERT_EQ(testing_support::DeclineRateUs(*game), "");
    }
    // Confetti bursts played at the base's spawn points so far.
    int ConfettiBursts(game::GameEnvironment& segment) {
        int bursts = 0;
        for (int i = 0; i < 3; ++i)
            bursts += int(game->Scene()
                              .Find(testing_support::BasePart(segment, "ConfettiPoint" + std::to_string(i)))
                              ->GetTransform()
                              .ChildCount());
        return bursts;
    }
    template <class T> T& Resolve() { return game->Scene().GetSystem<engine::di::Container>()->Resolve<T>(); }
    game::IEnvironmentSpawner& Spawner() { return Resolve<game::IEnvironmentSpawner>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    game::MainCamera& Camera() { return static_cast<game::MainCamera&>(Resolve<game::ICamera>()); }
    game::TutorialService& Tutorial() {
        return static_cast<game::TutorialService&>(Resolve<game::ITutorial>());
    }
    engine::SceneObject& ArrowPivot() { return Tutorial().Arrow()->GetSceneObject(); }
    bool ArrowShown() { return game->Scene().Find("Commander/TutorialArrow/Arrow")->ActiveInHierarchy(); }
    // The arrow is up and its pivot faces `target` on the ground plane.
    bool ArrowPointsAt(const engine::Transform& target) {
        const engine::Vector3 to = target.Position() - ArrowPivot().GetTransform().Position();
        const engine::Vector3 forward = ArrowPivot().GetTransform().Forward();
        return ArrowShown() && engine::math::Angle({forward.x, 0, forward.z}, {to.x, 0, to.z}) < 1.0f;
    }
    // Degrees between where the camera looks and the tank.
    float CameraAngleToTank() {
        const engine::Transform& camera = Camera().GetTransform();
        return engine::math::Angle(camera.Forward(), Tank().GetTransform().Position() - camera.Position());
    }
    std::string Label() { return Tutorial().GetTutorialWindow()->LabelText(); }
    bool LabelShown() { return game->Scene().Find("Canvas/TutorialWindow/Label")->ActiveSelf(); }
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
};
} // namespace

TEST_F(Flow, AWonLevelLeadsThroughTheCutSceneAndTheCheckpointIntoPlayOnTheNextSegment) {
    Start("won", 1, "fill");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    EXPECT_TRUE(JoystickShown()) << "play enables input";
    EXPECT_TRUE(ProgressShown()) << "and shows the level progress";
    // The helicopter phone's tutorial has the arrow first, as a new player meets the phone.
    ASSERT_EQ(testing_support::MeetHelicopterPhone(*game), "");

    DefeatArmy();
    EXPECT_EQ(Label(), "CAPTURE THE FLAG!");
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().Flagpole().GetTransform()));

    // The flag is captured by standing at the flagpole; the level is won when it is up again.
    // A golden period running when the flag goes up, started as the developer button starts it.
    Tank().ChangeDeathPositionUntilCheat();
    Tank().GoldenOffer()->CreateGoldenTank();
    ASSERT_TRUE(Tank().GoldenOffer()->GoldenTankOfferActive());
    engine::Quaternion cameraBefore;
    int raised = 0;
    first->MilitaryBase().Flagpole().Raised.Subscribe([&] {
        ++raised;
        cameraBefore = Camera().GetTransform().Rotation();
    });
    WalkTo(*first, "Flagpole");
    ASSERT_TRUE(game->RunUntil([&] { return raised > 0; }, 10));
    EXPECT_FALSE(LabelShown()) << "the won level takes the hint away";
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":0,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0})");
    EXPECT_FALSE(Tank().GoldenOffer()->GoldenTankOfferActive()) << "the golden period ends with the level";
    EXPECT_EQ(Tank().GoldenOffer()->ProgressIndicator(), nullptr) << "its indicator went with the buttons";
    EXPECT_EQ(ConfettiBursts(*first), 1) << "the first burst at once";
    EXPECT_EQ(engine::Prefs::GetInt("LevelKey", 1), 2) << "the finish raised the level number";
    EXPECT_EQ(game->States().back(), "PlayGameState") << "until the confetti ends";
    ASSERT_TRUE(game->RunUntil([&] { return game->States().back() == "ChangeLevelState"; }, 1));
    EXPECT_EQ(ConfettiBursts(*first), 3) << "three bursts, then the cut-scene";

    // The cut-scene.
    game::GameEnvironment* next = Spawner().CurrentEnvironment();
    EXPECT_NE(next, first);
    EXPECT_EQ(Spawner().LastEnvironment(), first);
    EXPECT_EQ(engine::Prefs::GetString("EnvironmentData"), R"({"Id":1})")
        << "the new id is saved at the spawn";
    EXPECT_TRUE(first->MilitaryBase().EnterBarrier().IsOpened());
    EXPECT_TRUE(first->CurrentLevelRockWall().GetSceneObject().ActiveSelf()) << "the wall closes behind";
    EXPECT_TRUE(first->CurrentLevelRockWall().GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_FALSE(next->RedArmy().Squads().front()->GetSceneObject().ActiveInHierarchy())
        << "the new army hides";
    EXPECT_TRUE(TurbinesBurning());
    EXPECT_EQ(TankAnimation(), "Walk") << "the tank walks into the base";
    const float startAngle = CameraAngleToTank();
    game->RunSeconds(0.2);
    EXPECT_LT(CameraAngleToTank(), startAngle) << "the camera turns toward the tank";
    EXPECT_FALSE(JoystickShown()) << "input is off through the cut-scene";
    EXPECT_FALSE(ProgressShown()) << "the progress bar goes with play";
    EXPECT_EQ(raised, 1);

    RunUntilWallOpens(*first); // the tank walks into the base at 30 per second
    EXPECT_LT(
        glm::length(Tank().GetTransform().Position() - first->MilitaryBase().TankTargetPoint().Position()),
        1.0f);
    EXPECT_FALSE(TurbinesBurning());
    EXPECT_EQ(TankAnimation(), "Idle") << "and stands there";
    EXPECT_FALSE(first->NextLevelRockWall().GetComponent<engine::BoxCollider>()->IsEnabled())
        << "open at once";
    EXPECT_LT(CameraAngleToTank(), 5.0f) << "the camera watches the tank until the wall is down";
    game->RunSeconds(2.05); // the rocks sink in 2 s
    bool arrowOnStation = false;
    ASSERT_TRUE(game->RunUntil(
        [&] {
            arrowOnStation |= ArrowPointsAt(first->MilitaryBase().UpgradeCommanderTrigger().GetTransform());
            return game->States().back() == "WaitCheckpointState";
        },
        1.2)); // the camera turns back in 1 s
    EXPECT_LT(TurnFrom(Camera().GetTransform().Rotation(), cameraBefore), 0.1f)
        << "to where it looked before";
    EXPECT_TRUE(JoystickShown()) << "the commander may walk to the shops";
    EXPECT_TRUE(next->RedArmy().Squads().front()->GetSceneObject().ActiveInHierarchy());

    // Level 2: the arrow first shows the commander's upgrade station. He stands at the flagpole,
    // within its hide distance, so it goes at once and the hint comes 10 s later.
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().UpgradeCommanderTrigger().GetTransform()) ||
                arrowOnStation);
    game->RunSeconds(0.5);
    EXPECT_FALSE(ArrowShown()) << "near the station the arrow goes";
    game->RunSeconds(9.3);
    EXPECT_FALSE(Commander().AttackZoneView().Line().IsEnabled()) << "both range lines have shrunk away";
    EXPECT_FALSE(Tank().AttackZoneView().Line().IsEnabled());
    EXPECT_NE(Label(), "OPEN THE GATES!");
    game->RunSeconds(0.5);
    EXPECT_EQ(Label(), "OPEN THE GATES!");
    EXPECT_TRUE(ArrowPointsAt(first->MilitaryBase().Checkpoint().GetTransform()));
    EXPECT_LT(
        glm::length(Tank().GetTransform().Position() - first->MilitaryBase().TankTargetPoint().Position()),
        1.0f)
        << "the tank waits in the base all the while";
    EXPECT_EQ(TankAnimation(), "Idle");
    ASSERT_EQ(testing_support::VisitSkinShop(*game, *first), ""); // a shop zone takes the hint away
    EXPECT_FALSE(LabelShown());
    game->RunSeconds(0.45);
    EXPECT_FALSE(ArrowShown());

    const std::string checkpointAd = "video_ads_available ad_type=interstitial.tank.enter.checkpoint";
    EXPECT_TRUE(AnalyticsLines(game->DataDir(), checkpointAd).empty());
    ASSERT_EQ(testing_support::OpenCheckpoint(*game, *first), "");
    EXPECT_EQ(game->States().back(), "PlayGameState");
    EXPECT_EQ(AnalyticsLines(game->DataDir(), checkpointAd),
              (std::vector<std::string>{checkpointAd +
                                        " placement=enter_checkpoint result=success connection=true"}))
        << "the interstitial shows on the way out";
    EXPECT_EQ(Tank().path.Get(), &next->TankWaypath()) << "the tank takes the new route";
    EXPECT_TRUE(Commander().AttackZoneView().Line().IsEnabled()) << "both range lines are back";
    EXPECT_TRUE(Tank().AttackZoneView().Line().IsEnabled());
    EXPECT_TRUE(ProgressShown());
    // Play now listens to the new segment.
    game->RunSeconds(8); // the interstitial runs out
    DefeatArmy();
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
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints())
        << "full health again";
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
    const engine::Vector3 aside = Commander().GetTransform().Position() + engine::Vector3(1, 0, 0);
    Commander().GetTransform().SetPosition(aside);
    Commander().NormalRevive(); // outside play: he stays where he is revived
    EXPECT_EQ(Commander().GetTransform().Position(), aside);
    OpenCheckpoint(*first);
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
    Tank().Health().Damage(Tank().Health().MaxHealthPoints());
    game->RunSeconds(1.0); // its Destroyed comes and goes with no play state listening
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "") << "the golden tank is offered all the same";
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_TRUE(Blasts().empty());
    ASSERT_EQ(testing_support::OpenCheckpoint(*game, *first), ""); // and looked at in that frame
    EXPECT_EQ(Blasts(), std::vector<engine::Vector3>{Tank().DeathPosition}) << "exploded on entering play";
    EXPECT_TRUE(Tank().GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints());
    EXPECT_EQ(Tank().GetTransform().Position(), first->MilitaryBase().TankTargetPoint().Position());
    EXPECT_EQ(Tank().path.Get(), &Spawner().CurrentEnvironment()->TankWaypath());
    Tank().Health().Damage(10);
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), Tank().Health().MaxHealthPoints() - 10)
        << "hurt again";
}

TEST_F(Flow, ARestartDuringTheCheckpointWaitRequestsNoInterstitial) {
    Start("restart", 1, "fill");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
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
    ASSERT_EQ(testing_support::OpenCheckpoint(*game, *first), "");
    EXPECT_EQ(game->States().back(), "PlayGameState");
    EXPECT_FALSE(LabelShown()) << "the hint goes when the barrier opens";
    game->RunSeconds(0.45);
    EXPECT_FALSE(ArrowShown()) << "the arrow with it";
}

TEST_F(Flow, TheWonBaseLeftBehindNoLongerTouchesPlayAndEachShopVisitHoldsTheHint) {
    Start("zones");
    game::GameEnvironment* first = Spawner().CurrentEnvironment();
    WinIntoCheckpoint(*first);
    OpenCheckpoint(*first);
    game::GameEnvironment* second = Spawner().CurrentEnvironment();
    DefeatArmy();
    EXPECT_EQ(Label(), "CAPTURE THE FLAG!");
    // The won base is left behind: walking into its shop and standing at its open checkpoint no
    // longer touch play.
    const size_t states = game->States().size();
    ASSERT_EQ(testing_support::VisitSkinShop(*game, *first), "");
    WalkTo(*first, "Checkpoint");
    game->RunSeconds(2.5);
    EXPECT_EQ(game->States().size(), states) << "play is not entered again";
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Label(), "CAPTURE THE FLAG!");

    // Level 3 at the next checkpoint: no station arrow; the hint waits while he shops.
    WinIntoCheckpoint(*second);
    ASSERT_EQ(Level(), 3);
    auto& wait = Resolve<game::WaitCheckpointState>();
    ASSERT_EQ(testing_support::VisitSkinShop(*game, *second), "");
    EXPECT_FALSE(wait.TutorialTimer().IsStarted) << "stopped while he is in a shop zone";
    game->RunSeconds(12); // no hint while he shops
    EXPECT_FALSE(LabelShown());
    WalkTo(*second, "Flagpole"); // he leaves the only zone he is in: 10 s afresh
    EXPECT_TRUE(wait.TutorialTimer().IsStarted);
    game->RunSeconds(5);
    ASSERT_EQ(testing_support::VisitSkinShop(*game, *second), "");
    WalkTo(*second, "Flagpole"); // leaving again counts 10 s afresh, from the step out of the zone
    ASSERT_TRUE(wait.TutorialTimer().IsStarted);
    ASSERT_LT(wait.TutorialTimer().ElapsedTime, 5.0f);
    game->RunSeconds(9.5 - wait.TutorialTimer().ElapsedTime);
    EXPECT_NE(Label(), "OPEN THE GATES!");
    ASSERT_TRUE(game->RunUntil([&] { return Label() == "OPEN THE GATES!"; }, 3));
    EXPECT_TRUE(LabelShown());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
