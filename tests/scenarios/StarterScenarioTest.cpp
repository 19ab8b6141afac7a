// The level-start drive-in on the real scene headless: the tank rolls to its start point with its
// turbines burning for 1.9 s, the commander walks in 0.8 s later, and his arrival starts the
// tank's route drive, shows both range lines, switches the upgrade zone on and starts the level,
// once; an input switch-off on the way does not keep the level from starting, and a walk still
// on its way is never sent twice.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/di/Container.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/IInputService.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/AttackZoneView.h"
#include "game/units/BlueArmyStarter.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Movement.h"
#include "game/units/TankVFX.h"
#include "game/units/TransformMovement.h"
#include "game/world/GameEnvironment.h"
#include "game/world/IEnvironmentSpawner.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {
struct DriveIn : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void Load(const std::string& name) {
        game = std::make_unique<GameHarness>(FreshDataDir(name));
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_TRUE(game->RunUntilState("WaitStartGameState"));
    }
    template <class T> T& Resolve() { return game->Scene().GetSystem<engine::di::Container>()->Resolve<T>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::ICommander& Commander() { return Resolve<game::ICommander>(); }
    game::GameEnvironment& Segment() { return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment(); }
    engine::Transform& Point(const std::string& name) {
        return game->Scene().Find("BlueArmyStarter/" + name)->GetTransform();
    }
    float TankSpeed() { return glm::length(Tank().GetComponent<engine::RigidBody>()->Velocity()); }
    engine::Animator& TankAnimator() {
        return *game->Scene().Find("BlueArmyTank/Model")->GetComponent<engine::Animator>();
    }
    bool TurbinesBurning() {
        bool burning = !Tank().Effects().Flames().empty();
        for (const auto& flame : Tank().Effects().Flames())
            burning &= flame->IsPlaying();
        return burning;
    }
    // The zone's collider: switching the zone switches it.
    bool TriggerOn() { return Tank().Upgrader()->Trigger()->GetComponent<engine::Collider>()->IsEnabled(); }
    // Runs frames while `condition` holds, at most `limit`; returns the frames run.
    template <class F> int RunWhile(F condition, int limit = 600) {
        int frames = 0;
        while (condition() && frames < limit) {
            game->RunFrames(1);
            ++frames;
        }
        return frames;
    }
};
} // namespace

TEST_F(DriveIn, TheTankRollsInThenTheCommanderAndHisArrivalStartsTheLevel) {
    Load("drive-in");
    EXPECT_FALSE(TriggerOn()) << "the upgrade zone is off until the drive-in";
    ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
    RunWhile([&] { return !TurbinesBurning(); }, 300); // the camera's flight ends, the drive-in begins
    const double lit = engine::Time::GameTime();
    RunWhile([&] { return TankSpeed() < 1; }, 30);
    game->RunFrames(2);
    // The start-point move's speed is 1800 per second of each physics step: 36 a second.
    EXPECT_NEAR(TankSpeed(), 1800 * 0.02f, 0.5f);
    EXPECT_TRUE(TurbinesBurning());
    EXPECT_TRUE(TankAnimator().IsInState("Walk"));
    EXPECT_FLOAT_EQ(TankAnimator().GetFloat("SpeedMultiplyer"), 30 / 10.5f);
    EXPECT_LT(Commander().Movement().Velocity(), 1) << "the commander waits 0.8 s";

    RunWhile([&] {
        return glm::length(Tank().GetTransform().Position() - Point("TankStartPoint").Position()) >= 1;
    });
    game->RunFrames(1);
    EXPECT_TRUE(TankAnimator().IsInState("Idle")) << "idle on its own arrival";
    EXPECT_EQ(Tank().path.Get(), nullptr) << "no route yet";

    RunWhile([&] { return Commander().Movement().Velocity() < 1; });
    game->RunFrames(2);
    EXPECT_NEAR(Commander().Movement().Velocity(), 1500 * 0.02f, 0.5f);
    EXPECT_EQ(game->States().back(), "StartLevelState");
    RunWhile([&] { return game->States().back() != "PlayGameState"; });
    ASSERT_EQ(game->States().back(), "PlayGameState");
    EXPECT_LT(glm::length(Commander().GetTransform().Position() - Point("CommanderStartPoint").Position()),
              1.0f);
    EXPECT_EQ(Tank().path.Get(), &Segment().TankWaypath()) << "the route drive starts at his arrival";
    EXPECT_TRUE(Tank().AttackZoneView().Line().IsEnabled());
    EXPECT_TRUE(Commander().AttackZoneView().Line().IsEnabled());
    EXPECT_TRUE(TriggerOn());
    game->RunFrames(2);
    // The first squad stands in range of the start point: once the zone has picked it (it looks
    // every 0.2 s) the route drive stops the tank to fight instead of walking it on.
    const bool fighting = Tank().AttackZone().CurrentTarget() != nullptr;
    EXPECT_TRUE(TankAnimator().IsInState(fighting ? "Idle" : "Walk"))
        << (fighting ? "fighting" : "walking its route");

    RunWhile([&] { return TurbinesBurning(); });
    ASSERT_FALSE(TurbinesBurning());
    const double burnt = engine::Time::GameTime() - lit;
    EXPECT_GE(burnt, 1.9 - 1e-4) << "the flames burn 1.9 s";
    EXPECT_LT(burnt, 1.9 + 1.0 / 60 + 1e-4) << "and go out in the frame the 1.9 s are over";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(DriveIn, InputSwitchedOffOnTheWayDoesNotKeepTheLevelFromStarting) {
    Load("drive-in-input");
    ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
    RunWhile([&] { return Commander().Movement().Velocity() < 1; });
    game->RunFrames(2);
    Resolve<game::IInputService>().Disable(); // the joystick reader stops the commander
    EXPECT_LT(Commander().Movement().Velocity(), 1e-3f);
    game->RunFrames(3);
    EXPECT_GT(Commander().Movement().Velocity(), 1.0f) << "he is sent on";
    EXPECT_TRUE(game->Scene().Find("Commander/Model")->GetComponent<engine::Animator>()->GetBool("Movement"))
        << "and walks, not slides, the rest of the way";
    RunWhile([&] { return game->States().back() != "PlayGameState"; }, 120);
    EXPECT_EQ(game->States().back(), "PlayGameState");
    EXPECT_LT(glm::length(Commander().GetTransform().Position() - Point("CommanderStartPoint").Position()),
              1.0f);
}

TEST_F(DriveIn, WithoutACallerToTellTheDriveInStillEndsAndSwitchesTheUpgradeZoneOn) {
    Load("drive-in-silent");
    Tank().AttackZoneView().HideLine();
    Commander().AttackZoneView().HideLine();
    Resolve<game::IBlueArmyStarter>().StartMovement(nullptr);
    RunWhile([&] { return !TriggerOn(); }, 180);
    EXPECT_TRUE(TriggerOn());
    EXPECT_TRUE(Tank().AttackZoneView().Line().IsEnabled()) << "the drive-in shows both range lines";
    EXPECT_TRUE(Commander().AttackZoneView().Line().IsEnabled());
    EXPECT_EQ(Tank().path.Get(), &Segment().TankWaypath());
    EXPECT_EQ(game->States().back(), "WaitStartGameState") << "nothing else is started";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

// A copy of the game's content in which the commander walks by moving his transform, not by his
// body: his speed always reads 0 while his move to a point runs as a tween.
std::string ContentWithATransformCommander(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ironescort-" + name + "-content");
    std::filesystem::remove_all(dir);
    std::filesystem::copy(testing_support::SourceContentDir(), dir, std::filesystem::copy_options::recursive);
    nlohmann::json scene;
    std::ifstream(dir / "scenes/Main.json") >> scene;
    std::function<void(nlohmann::json&)> rewire = [&](nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("ref", "") == "Commander" && j.value("component", "") == "PhysicsMovement")
                j["component"] = "TransformMovement";
            for (auto& [key, value] : j.items())
                rewire(value);
        } else if (j.is_array()) {
            for (auto& value : j)
                rewire(value);
        }
    };
    for (auto& object : scene["objects"])
        if (object["name"] == "Commander")
            for (auto& component : object["components"])
                if (component["type"] == "PhysicsMovement")
                    component = {{"type", "TransformMovement"}, {"_speed", 600}, {"_rotationSpeed", 12}};
    rewire(scene);
    std::ofstream(dir / "scenes/Main.json") << scene.dump();
    return dir.string();
}

TEST_F(DriveIn, AWalkStillOnItsWayIsNotSentAgainAndTheLevelStartsOnce) {
    const std::string content = ContentWithATransformCommander("drive-in-tween");
    engine::AppOptions options;
    options.ContentDir = content;
    game = std::make_unique<GameHarness>(FreshDataDir("drive-in-tween"), options);
    game->Load();
    ASSERT_EQ(game->AcceptConsent(), "");
    ASSERT_TRUE(game->RunUntilState("WaitStartGameState"));
    ASSERT_NE(Commander().Movement().GetComponent<game::TransformMovement>(), nullptr);
    // Far from his start point, his walk in takes a few frames even at the drive-in's speed.
    Commander().GetTransform().SetPosition(Point("CommanderStartPoint").Position() +
                                           engine::Vector3(0, 0, -200));
    ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
    RunWhile([&] { return game->States().back() != "PlayGameState"; }, 300);
    ASSERT_EQ(game->States().back(), "PlayGameState");
    EXPECT_LT(glm::length(Commander().GetTransform().Position() - Point("CommanderStartPoint").Position()),
              1.0f);
    game->RunSeconds(1.0);
    int plays = 0;
    for (const std::string& state : game->States())
        plays += state == "PlayGameState";
    EXPECT_EQ(plays, 1) << "the level starts once";
    EXPECT_FALSE(Commander().Movement().IsMovingToPoint());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
    game.reset();
    std::filesystem::remove_all(content);
}
