// Play driven like a player on the real scene headless: the joystick walks the commander, he and
// the tank fight the first squad, the lost tank and the killed commander come back where the play
// state revives them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/Application.h"
#include "engine/di/Container.h"
#include "engine/loop/Input.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"
#include "game/units/SoldierAttack.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/GameEnvironment.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

struct Play : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        engine::Input::Reset();
        game = std::make_unique<GameHarness>(FreshDataDir("play"));
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
    }
    void TearDown() override { engine::Input::Reset(); }
    template <class T> T& Resolve() { return game->Resolve<T>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    game::GameEnvironment& Segment() { return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) { return game->RunUntil(done, seconds); }
    bool Playing() { return !game->States().empty() && game->States().back() == "PlayGameState"; }
    engine::Vector3 Position() { return Commander().GetTransform().Position(); }
};

} // namespace

TEST_F(Play, TheCommanderWalksFightsBesideTheTankAndBothComeBackWhereThePlayStateRevivesThem) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10)) << "the drive-in ends and play begins";

    // The stick walks him.
    const engine::Vector3 before = Position();
    engine::Input::SetGamepadStick({1, 0});
    game->RunSeconds(0.5);
    engine::Input::SetGamepadStick({0, 0});
    game->RunSeconds(0.1);
    EXPECT_GT(Position().x - before.x, 2.0f) << "he walked along the stick";
    EXPECT_FALSE(Commander().Movement().IsMoving()) << "a released stick stops him";

    // He walks up behind the tank, which meets the first squad, and both fight it.
    game::RedArmySquad& first = *Segment().RedArmy().Squads().front();
    int squadDestroyed = 0, shots = 0;
    first.Destroyed.Subscribe([&](game::RedArmySquad*) { ++squadDestroyed; }, &Commander());
    Commander().Attack().Fired.Subscribe([&] { ++shots; }, &Commander());
    ASSERT_TRUE(RunUntil([&] { return Tank().AttackZone().CurrentTarget() != nullptr; }, 30));
    ASSERT_TRUE(RunUntil([&] {
        const engine::Vector3 to = Tank().GetTransform().Position() - Position();
        if (glm::length(engine::Vector2(to.x, to.z)) < 4.0f) return true;
        const engine::Vector3 d = glm::normalize(engine::Vector3(to.x, 0, to.z));
        engine::Input::SetGamepadStick({d.x, d.z});
        return false;
    }, 15)) << "he reaches the tank";
    engine::Input::SetGamepadStick({0, 0});
    ASSERT_TRUE(RunUntil([&] { return squadDestroyed == 1; }, 40)) << "the squad falls";
    EXPECT_GT(shots, 0) << "standing by the tank he fired at the squad";

    // The tank is lost: it comes back at the segment's respawn point (there is no previous base).
    Tank().Health().Damage(Tank().Health().CurrentHealthPoints() * 10);
    game->RunSeconds(0.6);
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "") << "it offers the golden tank";
    const engine::Vector3 respawn = Segment().TankRespawnPoint().Position();
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_NEAR(Tank().GetTransform().Position().x, respawn.x, 1.0f);
    EXPECT_NEAR(Tank().GetTransform().Position().z, respawn.z, 1.0f);

    // The commander is killed; 3 s later the revive offer asks, its decline revives him plainly, and
    // the play state puts him at the tank's revive point.
    int revived = 0;
    Commander().OnNormalRevive().Subscribe([&] { ++revived; }, &Commander());
    Commander().Health().Damage(Commander().Health().CurrentHealthPoints() * 10 + 1000);
    ASSERT_TRUE(Commander().IsDead());
    ASSERT_EQ(game->PressWhenUncovered("RewardDeclineButton", 5), "");
    ASSERT_TRUE(RunUntil([&] { return revived == 1; }, 1));
    EXPECT_FALSE(Commander().IsDead());
    EXPECT_EQ(Position(), respawn);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
