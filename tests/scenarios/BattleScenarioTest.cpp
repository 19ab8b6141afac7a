// The first battle on the real scene headless: the drive-in, the tank's route drive and its fights
// with the red squads, the soldiers shooting back, the army's defeat, and a lost tank's revive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/Application.h"
#include "engine/di/Container.h"
#include "engine/fx/ParticleSystem.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Health.h"
#include "game/units/Movement.h"
#include "game/units/RedArmy.h"
#include "game/units/RedArmySquad.h"
#include "game/units/TankSheild.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/GameEnvironment.h"
#include "game/world/Waypath.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

// Boots a fresh game for a test and brings it as far as the pressed start button. Play has not
// begun when SetUp returns, so a test first runs frames until Playing() holds. The tank and the
// segment are looked up again at each call instead of being kept in a field.
struct Battle : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        game = std::make_unique<GameHarness>(FreshDataDir("battle"));
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
    }
    template <class T> T& Resolve() { return game->Resolve<T>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    // Dereferences the current environment without a null check, so call it only while a segment
    // is loaded.
    game::GameEnvironment& Segment() { return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) { return game->RunUntil(done, seconds); }
    // The last entry is the state on top; the empty check comes first because back() on an empty
    // list is undefined.
    bool Playing() { return !game->States().empty() && game->States().back() == "PlayGameState"; }
};

} // namespace

TEST_F(Battle, TheTankFightsItsWayThroughTheSquadsUntilTheArmyIsDefeated) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10)) << "the drive-in ends and play begins";
    EXPECT_EQ(Tank().path.Get(), &Segment().TankWaypath()) << "the route drive starts with play";

    game::RedArmy& army = static_cast<game::RedArmy&>(Segment().RedArmy());
    // A copy of the list, so that an index means the same squad here and in destroyed for the
    // whole test.
    const std::vector<game::RedArmySquad*> squads = army.Squads();
    // With a single squad the first kill would already be the defeat, and driving on afterwards
    // would prove nothing.
    ASSERT_GE(squads.size(), 2u);
    int defeated = 0;
    std::vector<int> destroyed(squads.size(), 0);
    army.Defeated().Subscribe([&] { ++defeated; }, &Tank());
    // i is captured by value; by reference the handlers would lose the index of their own squad
    // once the loop moved on.
    for (size_t i = 0; i < squads.size(); ++i)
        squads[i]->Destroyed.Subscribe([&, i](game::RedArmySquad*) { ++destroyed[i]; }, &Tank());
    const float fullHealth = Tank().Health().CurrentHealthPoints();

    ASSERT_TRUE(RunUntil([&] { return Tank().AttackZone().CurrentTarget() != nullptr; }, 30))
        << "the tank meets the first squad";
    // Two frames give the tank time to react to the target it has just found.
    game->RunFrames(2);
    EXPECT_FALSE(Tank().Movement().IsMoving()) << "it stops to fight";

    // Relies on squad 0 being the one the route reaches first.
    ASSERT_TRUE(RunUntil([&] { return destroyed[0] == 1; }, 30)) << "its main gun kills the first squad";
    const auto* shield = Tank().GetTransform().Find("Shield")->GetSceneObject().GetComponent<game::TankSheild>();
    EXPECT_TRUE(Tank().Health().CurrentHealthPoints() < fullHealth || shield->HitsCount() > 0)
        << "the soldiers shot back, at the shield while it was up";
    EXPECT_TRUE(Tank().IsAlive());
    ASSERT_TRUE(RunUntil([&] { return Tank().Movement().IsMoving(); }, 5)) << "and it drives on";

    ASSERT_TRUE(RunUntil([&] { return defeated > 0; }, 120)) << "the army falls with its last squad";
    EXPECT_EQ(defeated, 1);
    for (size_t i = 0; i < squads.size(); ++i) EXPECT_EQ(destroyed[i], 1) << "squad " << i;
    // One more second gives a wrongly repeated event the chance to show up in the count.
    game->RunSeconds(1);
    EXPECT_EQ(defeated, 1) << "Defeated is raised once";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Battle, ATankKilledOnPurposeIsRevivedAtTheSegmentsRespawnPoint) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10));
    game->RunSeconds(2);
    auto effects = [&] { return game->Scene().FindObjectsOfType<engine::ParticleSystem>(true).size(); };
    const size_t effectsBefore = effects();
    game::Health& health = Tank().Health();
    // Ten times what is left, so 100 points take 1000 damage and the hit is surely fatal.
    health.Damage(health.CurrentHealthPoints() * 10);
    game->RunSeconds(0.6); // Destroyed comes 0.5 s after the hit points ran out
    EXPECT_TRUE(Tank().IsAlive());
    EXPECT_TRUE(Tank().GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(health.CurrentHealthPoints(), health.MaxHealthPoints());
    // Height is left out of the comparison, and one unit of slack covers the tank already driving
    // off again.
    const engine::Vector3 at = Tank().GetTransform().Position();
    const engine::Vector3 respawn = Segment().TankRespawnPoint().Position();
    EXPECT_NEAR(at.x, respawn.x, 1.0f);
    EXPECT_NEAR(at.z, respawn.z, 1.0f);
    EXPECT_EQ(Tank().path.Get(), &Segment().TankWaypath()) << "it drives its route again";
    // Counted from the hit, this ends at 0.6 + 4.2 = 4.8 s, while the explosion is due to go at
    // 0.5 + 4 = 4.5 s.
    game->RunSeconds(4.2); // the explosion goes 4 s after it blew up, 0.1 s before the revive above
    EXPECT_LE(effects(), effectsBefore) << "the blast's copy and the explosion are gone once they have played";
}
