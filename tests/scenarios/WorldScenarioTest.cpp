// The camera, the tutorial arrow, the music and the taps on the real scene headless, driven like a
// player: the start flight and the follow camera through the drive-in and play, the camera over a
// dead commander, the arrow after the army falls and at the checkpoint, the music through the
// level change and under the audio switch, and the taps of the commander's shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/ContentStore.h"
#include "engine/di/Container.h"
#include "engine/di/InstantiateWithInjection.h"
#include "engine/loop/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "game/core/GameSettings.h"
#include "game/economy/MilitaryBase.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"
#include "game/units/SoldierAttack.h"
#include "game/world/CameraShaker.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/GameEnvironment.h"
#include "game/world/ICamera.h"
#include "game/world/TutorialService.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using engine::Vector3;
using testing_support::FreshDataDir;
using testing_support::GameHarness;
namespace math = engine::math;

namespace {

// The start pose as content/scenes/Main.json authors it on the camera.
const Vector3 StartPoint{0, 14, -16};
// Only x is nonzero, so the view is pitched without yaw or roll. It is held as Euler angles and
// goes through math::Euler before a test compares it with the camera's rotation.
const Vector3 StartRotation{28, 0, 0};

// SetUp builds no game: each test calls Launch or StartPlaying first, because every helper that
// goes through `game` needs the pointer filled. The helpers look objects up again on each call, so
// they follow a change of segment or scene.
struct World : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        // Stick input and the haptics counter are static, shared by the whole process. Clearing
        // them before and after each test keeps a held stick or an old count from leaking into the
        // next one.
        engine::Input::Reset();
        engine::platform::Haptics::Reset();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::platform::Haptics::Reset();
    }
    void Launch(const std::string& name) {
        // No ad fills: an interstitial at the checkpoint would hold the game clock for its length.
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        game = std::make_unique<GameHarness>(FreshDataDir(name), options);
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
    }
    void StartPlaying(const std::string& name) {
        Launch(name);
        // Launch returns with the start button pressed, while the drive-in is still to come. This
        // waits up to 30 seconds for the play state, so the tests that use it begin with the
        // commander under control.
        ASSERT_TRUE(RunUntil([&] { return State() == "PlayGameState"; }, 30));
    }
    template <class T> T& Resolve() { return game->Resolve<T>(); }
    // The cast is unchecked: it holds only as long as the container's ICommander really is a
    // game::Commander.
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    // This is the segment current at the moment of the call. A test that must keep speaking of the
    // first segment across a level change stores the reference beforehand, as the checkpoint and
    // music tests do.
    game::GameEnvironment& Segment() { return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment(); }
    engine::Transform& Camera() { return Resolve<game::ICamera>().GetTransform(); }
    // The last entry of the harness's state list is the current state; an empty list gives an
    // empty name, so polling before the first state is harmless.
    std::string State() { return game->States().empty() ? std::string() : game->States().back(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) { return game->RunUntil(done, seconds); }
    Vector3 Position() { return Commander().GetTransform().Position(); }

    // Where the commander's body stands on the screen, as fractions of its width and height.
    engine::Vector2 OnScreen() {
        engine::Camera& camera = *engine::Camera::Main();
        // The point measured lies one unit above his position, on the body rather than at its
        // base.
        const Vector3 p = camera.WorldToScreenPoint(Position() + Vector3(0, 1, 0));
        return {p.x / float(camera.ScreenWidth()), p.y / float(camera.ScreenHeight())};
    }
    // Inside the middle 60 % of the width and 70 % of the height.
    bool Central() {
        const engine::Vector2 s = OnScreen();
        // The bounds are strict fractions: on a screen 1000 wide and 2000 high he must be between
        // 200 and 800 across and between 300 and 1700 in height.
        return s.x > 0.2f && s.x < 0.8f && s.y > 0.15f && s.y < 0.85f;
    }
    // Steers the stick toward `point` on the ground each frame until he is within `distance`.
    bool WalkTo(const Vector3& point, float distance, double seconds, bool checkScreen = false) {
        // The predicate doubles as the per-frame driver: it samples the screen, tests for arrival,
        // then steers. The result is true only if he arrived in time and, with checkScreen set,
        // was central in every sampled frame.
        bool central = true;
        const bool arrived = RunUntil(
            [&] {
                // One frame off centre makes the final result false, but the walk still goes on to
                // its end.
                central &= !checkScreen || Central();
                const Vector3 to = point - Position();
                // Height is ignored, so a target above the ground can be reached. With a positive
                // distance this return also comes before the normalize below could meet a
                // zero-length vector.
                if (glm::length(engine::Vector2(to.x, to.z)) < distance) return true;
                const Vector3 d = glm::normalize(Vector3(to.x, 0, to.z));
                // World x and z go straight to the stick's two axes, and the unit length means
                // full deflection.
                engine::Input::SetGamepadStick({d.x, d.z});
                return false;
            },
            seconds);
        // Released on arrival and on timeout alike; otherwise he would keep walking through the
        // frames the test runs next.
        engine::Input::SetGamepadStick({0, 0});
        return arrived && central;
    }

    // The first segment's helicopter phone has the arrow the first time he comes near it: tests of
    // the level's own hints let him meet it first.
    void MeetThePhone() {
        // The path starts at the current segment's own object, so a phone in another segment is
        // not picked up by mistake.
        engine::Transform& phone =
            game->Scene().Find(Segment().GetSceneObject().Path() + "/HelicopterPhone")->GetTransform();
        ASSERT_EQ(testing_support::MeetHelicopterPhone(*game), "");
        EXPECT_TRUE(ArrowPointsAt(phone)) << "the phone's tutorial";
    }
    engine::SceneObject& Arrow() { return *game->Scene().Find("Commander/TutorialArrow/Arrow"); }
    engine::Transform& ArrowPivot() { return game->Scene().Find("Commander/TutorialArrow")->GetTransform(); }
    // A hidden arrow never counts as pointing. Both directions are flattened to the ground: with
    // the pivot facing (1, 0, 0) and the target at an offset of (10, 5, 0), the angle is 0 despite
    // the height.
    bool ArrowPointsAt(const engine::Transform& target) {
        const Vector3 to = target.Position() - ArrowPivot().Position();
        const Vector3 f = ArrowPivot().Forward();
        return Arrow().ActiveInHierarchy() && math::Angle({f.x, 0, f.z}, {to.x, 0, to.z}) < 1.0f;
    }
    engine::SoundSource& Music() {
        return *game->Scene().Find("BackgroundMusic")->GetComponent<engine::SoundSource>();
    }
};

} // namespace

TEST_F(World, TheCameraFliesToTheStartPoseThenKeepsTheCommanderCentralWhereverHeRuns) {
    Launch("camera");
    const Vector3 overview = Camera().Position();
    // Without this distance the wait below could succeed at once and prove no flight.
    EXPECT_GT(math::Magnitude(overview - StartPoint), 5.0f) << "the scene places it higher, over the segment";
    ASSERT_TRUE(RunUntil([&] { return math::Magnitude(Camera().Position() - StartPoint) < 1e-3f; }, 3))
        << "the flight ends at the start point";
    EXPECT_EQ(State(), "StartLevelState") << "before the drive-in";
    EXPECT_LT(math::Angle(Camera().Rotation(), math::Euler(StartRotation)), 0.01f);
    EXPECT_TRUE(Central());

    bool central = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled before the state is tested, so the frame that enters play is checked as
            // well.
            central &= Central();
            return State() == "PlayGameState";
        },
        30))
        << "the drive-in";
    EXPECT_TRUE(central) << "through the drive-in";
    // He glides behind the commander by the start point's offset: the start point frames a
    // commander at the origin.
    game->RunSeconds(1.5);
    // With the commander at (3, 0, 50), for example, the camera belongs at (3, 14, 34).
    EXPECT_LT(math::Magnitude(Camera().Position() - (Position() + StartPoint)), 0.1f);

    const Vector3 from = Position();
    EXPECT_TRUE(WalkTo(from + Vector3(0, 0, 30), 1, 15, true))
        << "30 units up the segment, in the middle of the screen";
    EXPECT_TRUE(WalkTo(from, 1, 15, true)) << "and back";
    EXPECT_LT(math::Angle(Camera().Rotation(), math::Euler(StartRotation)), 0.01f)
        << "following never turns it";
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(World, OverADeadCommanderTheCameraStandsThenGlidesToHimAtTheRevivePoint) {
    StartPlaying("dead");
    // Gives the follow camera time to settle behind him before he is killed.
    game->RunSeconds(1.5);
    int revived = 0;
    Commander().OnNormalRevive().Subscribe([&] { ++revived; }, &Commander());
    // Far more than he has left: at 100 points this deals 2000.
    Commander().Health().Damage(Commander().Health().CurrentHealthPoints() * 10 + 1000);
    ASSERT_TRUE(Commander().IsDead());
    // Taken before another frame runs, so any drift after the death shows up against it.
    const Vector3 stood = Camera().Position();
    // He lies until the revive pop-up is declined: the plain revive.
    ASSERT_TRUE(RunUntil(
        [&] {
            EXPECT_EQ(Camera().Position(), stood) << "still while he lies dead";
            return game->CanPress("RewardDeclineButton").empty();
        },
        5));
    ASSERT_EQ(game->Click("RewardDeclineButton"), "");
    ASSERT_TRUE(RunUntil(
        [&] {
            // The position is compared before the revive count, so the frame in which he revives
            // must still show the camera unmoved.
            EXPECT_EQ(Camera().Position(), stood) << "still while he lies dead";
            return revived == 1;
        },
        1));
    const Vector3 revivePoint = Segment().TankRespawnPoint().Position();
    // Exact equality works here because no further frame has run since the revive was seen.
    ASSERT_EQ(Position(), revivePoint);
    const Vector3 goal = revivePoint + StartPoint;
    const float away = math::Magnitude(Camera().Position() - goal);
    game->RunFrames(1);
    // The step is how much nearer one frame brought the camera: from 20 away to 18 gives 2, which
    // passes as more than 0 and less than 10.
    const float step = away - math::Magnitude(Camera().Position() - goal);
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, away * 0.5f) << "it glides, it does not jump";
    game->RunSeconds(2);
    // Where he stands now: bodies near the revive point may have nudged him a little meanwhile.
    EXPECT_LT(math::Magnitude(Camera().Position() - (Position() + StartPoint)), 0.1f);
}

TEST_F(World, WhenTheArmyFallsTheArrowPointsAtTheFlagpoleUntilHeIsNear) {
    StartPlaying("arrow");
    EXPECT_FALSE(Arrow().ActiveInHierarchy());
    MeetThePhone();
    engine::Transform& flagpole = Segment().MilitaryBase().Flagpole().GetTransform();
    bool defeated = false;
    // Subscribed before the fight is run, so the event cannot pass unnoticed.
    Segment().RedArmy().Defeated().Subscribe([&] { defeated = true; }, &Commander());
    ASSERT_TRUE(RunUntil([&] { return defeated; }, 90)) << "the tank and the commander beat the army";
    EXPECT_TRUE(ArrowPointsAt(flagpole));
    game->RunSeconds(1.1); // popped in
    EXPECT_TRUE(ArrowPointsAt(flagpole));
    EXPECT_NEAR(Arrow().GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_LT(math::Magnitude(ArrowPivot().Position() - Position()), 1e-3f) << "beside the commander";

    // He stops just inside 21, which leaves him outside the hiding distance of 20 as long as one
    // frame's stride is under a unit.
    ASSERT_TRUE(WalkTo(flagpole.Position(), 21, 30)) << "he walks toward it";
    EXPECT_TRUE(Arrow().ActiveInHierarchy()) << "still farther than 20";
    // Half a unit past the threshold, then half a second for the arrow to go.
    ASSERT_TRUE(WalkTo(flagpole.Position(), 19.5f, 5));
    game->RunSeconds(0.5);
    EXPECT_FALSE(Arrow().ActiveInHierarchy()) << "within 20 it hides";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(World, AtTheLevelTwoCheckpointTheArrowShowsTheStationAndTheOpenedBarrierHidesIt) {
    StartPlaying("checkpoint");
    game::GameEnvironment& first = Segment();
    MeetThePhone();
    // Compared by address: the checkpoint reached must belong to the very segment he fought in.
    ASSERT_EQ(testing_support::WinIntoCheckpoint(*game), &first);
    EXPECT_TRUE(ArrowPointsAt(first.MilitaryBase().UpgradeCommanderTrigger().GetTransform()))
        << "level 2: the station first";
    ASSERT_EQ(testing_support::OpenCheckpoint(*game, first), "");
    EXPECT_EQ(State(), "PlayGameState");
    game->RunSeconds(0.5);
    EXPECT_FALSE(Arrow().ActiveInHierarchy()) << "the opened barrier takes the arrow away with the label";
    game->RunSeconds(5);
    EXPECT_FALSE(Arrow().ActiveInHierarchy())
        << "and it does not point back at the old base through the level";
}

TEST_F(World, TheMusicPlaysInPlayStopsForTheCutSceneAndStartsOverAfterIt) {
    StartPlaying("music");
    game->RunFrames(1);
    EXPECT_TRUE(Music().IsPlaying());
    game->RunSeconds(2);
    // Shows that playback time really advances, which gives the later check for a time near zero
    // its meaning as a restart.
    EXPECT_GT(Music().Time(), 1.5f);
    game::GameEnvironment& first = Segment();
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(first, "Flagpole")), "");
    ASSERT_TRUE(RunUntil([&] { return State() == "ChangeLevelState"; }, 10));
    EXPECT_FALSE(Music().IsPlaying()) << "stopped for the cut-scene";
    ASSERT_TRUE(RunUntil([&] { return State() == "WaitCheckpointState"; }, 30));
    // Waiting at the checkpoint is still silent; the music returns once the checkpoint is opened.
    EXPECT_FALSE(Music().IsPlaying());
    ASSERT_EQ(testing_support::OpenCheckpoint(*game, first), "");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_LT(Music().Time(), 0.05f) << "from the start";

    // Audio off, as the settings screen switches it: the music stops and the listener goes deaf.
    game::GameSettings::Instance()->DisableAudio();
    game->RunFrames(1);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_EQ(engine::AudioListener::EnabledCount(), 0) << "nothing is heard";
    game::GameSettings::Instance()->EnableAudio();
    game->RunFrames(1);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(engine::AudioListener::EnabledCount(), 1);
}

TEST_F(World, TheCommandersShotsTapAndTheRedSoldiersDoNot) {
    StartPlaying("taps");
    int shots = 0;
    Commander().Attack().Fired.Subscribe([&] { ++shots; }, &Commander());
    // No frame runs between subscribing to his shots and reading this baseline, so both counts
    // cover the same stretch of play.
    const size_t before = engine::platform::Haptics::SelectionCount();
    int enemyShots = 0;
    // Covers the soldiers present now; targets without a SoldierAttack are skipped. The cast goes
    // from the ITarget interface across to the component, which gives access to its neighbours.
    for (game::RedArmySquad* squad : Segment().RedArmy().Squads())
        for (game::ITarget* t : squad->GetAllTargets())
            if (auto* attack = dynamic_cast<engine::Component*>(t)->GetComponent<game::SoldierAttack>())
                attack->Fired.Subscribe([&] { ++enemyShots; }, &Commander());
    bool defeated = false;
    Segment().RedArmy().Defeated().Subscribe([&] { defeated = true; }, &Commander());
    ASSERT_TRUE(RunUntil([&] { return defeated; }, 90));
    EXPECT_GT(shots, 0);
    EXPECT_GT(enemyShots, 0) << "the red soldiers fired too";
    // With 40 shots of his and 60 of theirs the difference must be 40; taps for the enemy would
    // raise it to 100.
    EXPECT_EQ(engine::platform::Haptics::SelectionCount() - before, size_t(shots))
        << "one tap per shot of his";
}

// The allies place it beside the helicopter phones; here one phone stands in play, injected from
// a template as the game's objects are.
TEST_F(World, TheHelicopterTutorialPointsAtItsSpotOnceWhenTheCommanderFirstComesNear) {
    StartPlaying("helicopter");
    // A directory of its own, apart from the running game's data directory.
    const auto dir = std::filesystem::path(FreshDataDir("helicopter-content"));
    std::filesystem::create_directories(dir / "templates");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // store reads it. Spot sits at the local origin, so its world position is where the phone is
    // placed.
    std::ofstream(dir / "templates" / "Phone.json") << R"({"name": "Phone",
        "components": [{"type": "HelicopterTutorial", "tutorialDistance": 30, "_tutorialPoint": {"ref": "Spot"}}],
        "children": [{"name": "Spot", "transform": {"position": [0, 0, 0]}}]})";
    // Needs the engine's and the game's types, since the template names a game component. Declared
    // before the store, it is also destroyed after it.
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    game::RegisterGameTypes(registry);
    engine::ContentStore store(registry, dir.string());
    // At 40 units he starts outside the tutorial distance of 30, so placing the phone does not set
    // off the arrow.
    const Vector3 spot = Position() + Vector3(-40, 0, 0);
    engine::InstantiateWithInjection(store.Template("Phone"), spot, engine::Quaternion(1, 0, 0, 0));
    engine::Transform& point = game->Scene().Find("Phone/Spot")->GetTransform();

    // Moves him directly to a distance along x from the spot, then runs one frame so the tutorial
    // sees the new position.
    auto standAt = [&](float distance) {
        Commander().GetTransform().SetPosition(spot + Vector3(distance, 0, 0));
        game->RunFrames(1);
    };
    standAt(30);
    EXPECT_FALSE(Arrow().ActiveInHierarchy()) << "at exactly its distance: not yet";
    standAt(29.9f);
    EXPECT_TRUE(ArrowPointsAt(point)) << "closer than its distance";
    standAt(15);
    game->RunSeconds(0.5);
    EXPECT_FALSE(Arrow().ActiveInHierarchy()) << "near the spot the arrow goes";
    // Leaves the range of 30 and enters it again, which would bring the arrow back if the tutorial
    // could repeat.
    standAt(40);
    standAt(25);
    game->RunSeconds(0.5);
    EXPECT_FALSE(Arrow().ActiveInHierarchy()) << "once per life";
}

TEST_F(World, AReloadedSceneRegistersItsOwnTutorialServiceAndShaker) {
    Launch("reload");
    // Looks both components up afresh on each call, because pointers taken before the reload
    // belong to the old scene.
    auto own = [&] {
        return std::pair<game::TutorialService*, game::CameraShaker*>{
            game->Scene().FindByName("Tutorial")->GetComponent<game::TutorialService>(),
            game->Scene().Find("Main Camera/View")->GetComponent<game::CameraShaker>()};
    };
    EXPECT_EQ(game::TutorialService::Instance(), own().first);
    EXPECT_EQ(game::CameraShaker::Instance(), own().second);
    // The load is a request, so frames must run before the new scene is examined.
    game->App().RequestLoadScene("Main");
    game->RunFrames(2);
    EXPECT_EQ(game::TutorialService::Instance(), own().first)
        << "the old scene's reads as none, the new one registers";
    EXPECT_EQ(game::CameraShaker::Instance(), own().second);
}
