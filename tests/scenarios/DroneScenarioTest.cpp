// The drone of the tank's top attack level in the real game headless: the saved level makes one
// drone at start-up, which patrols the points around the tank, flies at and fires on a live
// target of the tank's zone in the first battle, and patrols again once the army has fallen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/units/AttackZone.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/DroneAttackState.h"
#include "game/units/DronePatrolState.h"
#include "game/units/PatrolPoint.h"
#include "game/units/Projectile.h"
#include "game/units/Weapon.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::GameHarness;

namespace {

struct DroneScenario : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        const std::string dir = testing_support::FreshDataDirWith(
            "drone", "TankUpgrades", R"({"ArmorLevel":0,"AttackLevel":9,"SpeedLevel":0})");
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    }

    std::vector<game::BlueArmyDrone*> Drones() {
        return game->Scene().FindObjectsOfType<game::BlueArmyDrone>();
    }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    template <class State> static bool In(const game::BlueArmyDrone& drone) {
        return dynamic_cast<State*>(drone.CurrentState()) != nullptr;
    }
    static game::PatrolPoint* Held(const game::BlueArmyDrone& drone) {
        auto* patrol = dynamic_cast<game::DronePatrolState*>(drone.CurrentState());
        return patrol ? patrol->HeldPoint() : nullptr;
    }
    // Shots of the drone's gun in flight now.
    int ShotsOf(const game::BlueArmyDrone& drone) {
        const game::Weapon* gun = drone.GetComponentInChildren<game::Weapon>();
        int flying = 0;
        for (game::Projectile* shot : game->Scene().FindObjectsOfType<game::Projectile>())
            flying += shot->IsFlying() && shot->Sender() == gun;
        return flying;
    }
};

} // namespace

TEST_F(DroneScenario, TheTopAttackLevelsDronePatrolsAroundTheTankFightsAndPatrolsAgain) {
    std::vector<game::BlueArmyDrone*> drones = Drones();
    ASSERT_EQ(drones.size(), 1u) << "one drone from the saved attack level";
    game::BlueArmyDrone& drone = *drones[0];
    ASSERT_TRUE(In<game::DronePatrolState>(drone));

    // At the start screen it visits the points around and above the idle tank, one after another.
    std::set<game::PatrolPoint*> visited;
    for (int i = 0; i < 12 * 60; ++i) {
        game->RunFrames(1);
        if (game::PatrolPoint* point = Held(drone)) visited.insert(point);
    }
    EXPECT_GE(visited.size(), 3u);
    for (game::PatrolPoint* point : visited)
        EXPECT_TRUE(point->GetTransform().IsChildOf(Tank().GetTransform())) << "the tank's own points";
    const engine::Vector3 offset = drone.GetTransform().Position() - Tank().GetTransform().Position();
    EXPECT_LT(glm::length(engine::Vector3(offset.x, 0, offset.z)), 8.0f) << "around the tank";
    EXPECT_GT(offset.y, 3.0f) << "and above it";

    // In the first battle it flies at the tank's live target and fires from within 25.
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    ASSERT_TRUE(game->RunUntil([&] { return In<game::DroneAttackState>(drone); }, 60));
    game::ITarget* target = Tank().AttackZone().LiveTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_LE(glm::distance(drone.GetTransform().Position(), target->AimTransform().Position()), 25.5f);
    EXPECT_TRUE(game->RunUntil([&] { return ShotsOf(drone) > 0; }, 2)) << "its gun fires";

    // Once the army has fallen it patrols around the tank again.
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    ASSERT_TRUE(game->RunUntil([&] { return In<game::DronePatrolState>(drone); }, 2));
    EXPECT_NE(Held(drone), nullptr);
    EXPECT_EQ(Drones().size(), 1u);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
