// The power-ups of the first segment on the real scene, headless, driven like a player: the
// commander walks into a power-up's zone, the shared reward pop-up offers its boost for an ad, a
// decline leaves the zone on and a second visit offers again, a watched ad grants the boost once
// and switches the zone off for good. The damage boost doubles the main gun over every drive step
// for 50 s of game time (standing still with the clock), stacks with a second one, and ends with
// its power-up; the repair fills the tank's health.
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/economy/DamagePowerUp.h"
#include "game/economy/HealPowerUp.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Health.h"
#include "game/units/TankAttack.h"
#include "game/units/Weapon.h"
#include "game/world/PowerUpTrigger.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogLines.h"
#include "tests/support/LevelSteps.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

const std::string DamagePath = "EnvironmentSpawner/Segment0/DamagePowerUp";
const std::string HealPath = "EnvironmentSpawner/Segment0/HealPowerUp";
const std::string TitlePath = "Canvas/RewardPopUp/Content/Title";

struct PowerUps : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // A fresh game in play, with rewarded ads that fill at once and last 1 s.
    void Play(const std::string& name) {
        const std::string dir = FreshDataDir(name);
        const std::string profile = dir + "/ads.json";
        std::ofstream(profile) << R"({"loadLatency": 0, "adLength": 1})";
        engine::AppOptions options;
        options.AdsProfile = profile;
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::Weapon& MainGun() { return *Tank().Attack().CurrentWeapon(); }
    // What a drive step sets the main gun to without a boost.
    int UpgradeDamage() { return Tank().Upgrader()->Damage(); }
    template <class T> T& At(const std::string& path) {
        engine::SceneObject* o = game->Scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<T>();
    }
    engine::Collider& ZoneCollider(const std::string& path) {
        return *game->Scene().Find(path + "/Zone")->GetComponent<engine::Collider>();
    }
    std::string Title() { return At<engine::Text>(TitlePath).Value; }
    // The lines of the game's log that grant `what`.
    int Granted(const std::string& what) {
        return testing_support::LogLinesEndingWith(game->DataDir(), "offer granted: " + what);
    }
    // Walks into the zone of the power-up at `path` until it offers, and on until the offer's
    // watch button can be pressed; the reason on failure.
    std::string Enter(const std::string& path) {
        auto& powerUp = *game->Scene().Find(path)->GetComponent<game::PowerUp>();
        if (!game->WalkUntil(
                path, [&] { return powerUp.IsOffering(); }, 30))
            return "no offer at " + path;
        return game->RunUntil([&] { return game->CanPress("RewardWatchButton").empty(); }, 3)
                   ? std::string()
                   : "the offer cannot be watched: " + game->CanPress("RewardWatchButton");
    }
    // Presses the offer's watch button; the reason on failure.
    std::string StartAd() { return game->PressWhenUncovered("RewardWatchButton", 3); }
    // Runs frames until `done` holds, for at most 10 s of wall-clock time: the stand-in ad runs
    // on real time while it holds the game clock at time scale 0. Whether it came to hold.
    bool AwaitAd(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            game->RunFrames(1);
        }
        return true;
    }
    // Runs frames until the ad has ended: `granted` holds and the game clock runs again.
    std::string AwaitGrant(const std::function<bool()>& granted) {
        return AwaitAd([&] { return granted() && engine::Time::TimeScale() == 1; })
                   ? std::string()
                   : "no grant, or the ad never ended";
    }
    // Watches the offered ad to its end; the reason on failure.
    std::string Watch(const std::function<bool()>& granted) {
        if (std::string why = StartAd(); !why.empty()) return why;
        return AwaitGrant(granted);
    }
    // Steps out of a zone: a few units toward the road.
    void StepAside() {
        engine::Input::SetGamepadStick({1, 0});
        game->RunSeconds(0.8);
        engine::Input::SetGamepadStick({0, 0});
        game->RunSeconds(0.2);
    }
};

TEST_F(PowerUps, ADeclineLeavesTheZoneOnAndAWatchedAdGrantsTheRepairOnceAndSwitchesItOff) {
    Play("heal");
    auto& heal = At<game::HealPowerUp>(HealPath);
    game::Health& health = Tank().Health();
    health.Damage(health.MaxHealthPoints() / 2);
    ASSERT_LT(health.CurrentHealthPoints(), health.MaxHealthPoints());

    int entered = 0, left = 0;
    heal.Entered().Subscribe([&] { ++entered; });
    heal.Exit().Subscribe([&] { ++left; });
    ASSERT_EQ(Enter(HealPath), "");
    EXPECT_EQ(entered, 1) << "a building he walked into";
    EXPECT_EQ(Title(), "FULL REPAIR");
    EXPECT_TRUE(heal.IsOffering());
    ASSERT_EQ(game->PressWhenUncovered("RewardDeclineButton", 3), "");
    EXPECT_FALSE(heal.IsOffering());
    EXPECT_TRUE(ZoneCollider(HealPath).IsEnabled()) << "a decline leaves the zone on";
    EXPECT_LT(health.CurrentHealthPoints(), health.MaxHealthPoints());

    StepAside();
    EXPECT_EQ(left, 1) << "and left";
    ASSERT_EQ(Enter(HealPath), "") << "a second visit offers again";
    ASSERT_EQ(Watch([&] { return !heal.IsOffering(); }), "");
    EXPECT_EQ(health.CurrentHealthPoints(), health.MaxHealthPoints()) << "repaired to full";
    EXPECT_EQ(Granted("HealPowerUp"), 1);
    EXPECT_FALSE(ZoneCollider(HealPath).IsEnabled()) << "off for good";
    EXPECT_FALSE(
        game->Scene().Find(HealPath + "/Glow")->GetComponent<engine::ParticleSystem>()->IsEmitting());

    health.Damage(10);
    StepAside();
    ASSERT_EQ(game->WalkTo(HealPath, 30), "") << "nothing stops him in the spent zone";
    game->RunSeconds(1);
    EXPECT_NE(game->CanPress("RewardWatchButton"), "") << "walking through the spent zone offers nothing";
    EXPECT_LT(health.CurrentHealthPoints(), health.MaxHealthPoints());
    EXPECT_EQ(Granted("HealPowerUp"), 1);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(PowerUps, APowerUpSwitchedOffAndOnAgainOffersOnceAndReportsEachVisitOnce) {
    Play("heal-again");
    auto& heal = At<game::HealPowerUp>(HealPath);
    heal.GetSceneObject().SetActive(false);
    game->RunFrames(1);
    heal.GetSceneObject().SetActive(true);
    int entered = 0, left = 0;
    heal.Entered().Subscribe([&] { ++entered; });
    heal.Exit().Subscribe([&] { ++left; });
    ASSERT_EQ(Enter(HealPath), "");
    EXPECT_EQ(entered, 1);
    ASSERT_EQ(game->PressWhenUncovered("RewardDeclineButton", 3), "");
    EXPECT_FALSE(heal.IsOffering());
    StepAside();
    EXPECT_EQ(left, 1);
}

TEST_F(PowerUps, TheDamageBoostDoublesTheGunWhileTheTankDrivesForFiftySecondsOfGameTime) {
    Play("damage");
    auto& damage = At<game::DamagePowerUp>(DamagePath);
    const int d = UpgradeDamage();
    ASSERT_EQ(MainGun().CurrentDamageValue(), d);

    ASSERT_EQ(Enter(DamagePath), "");
    EXPECT_EQ(Title(), "DOUBLE DAMAGE");
    ASSERT_EQ(StartAd(), "");
    ASSERT_TRUE(AwaitAd([&] { return damage.IsBoosting(); })) << "the ad's reward came";
    const double granted = engine::Time::GameTime();
    ASSERT_EQ(AwaitGrant([] { return true; }), "");
    EXPECT_EQ(MainGun().CurrentDamageValue(), 2 * d) << "doubled at once";
    EXPECT_FALSE(ZoneCollider(DamagePath).IsEnabled());

    // With the army gone the tank drives its route to its end: every drive step keeps the boost.
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    const engine::Vector3 from = Tank().GetTransform().Position();
    bool alwaysDoubled = true;
    game->RunUntil(
        [&] {
            alwaysDoubled = alwaysDoubled && MainGun().CurrentDamageValue() == 2 * d;
            return engine::Time::GameTime() >= granted + 20;
        },
        40);
    EXPECT_TRUE(alwaysDoubled);
    EXPECT_GT(glm::length(Tank().GetTransform().Position() - from), 3.0f) << "the tank drove";

    // The clock held: the 50 s stand still.
    engine::Time::SetTimeScale(0);
    game->RunSeconds(40);
    EXPECT_EQ(MainGun().CurrentDamageValue(), 2 * d);
    engine::Time::SetTimeScale(1);

    game->RunUntil([&] { return engine::Time::GameTime() >= granted + 49.9; }, 60);
    EXPECT_EQ(MainGun().CurrentDamageValue(), 2 * d) << "still on just before its end";
    game->RunUntil([&] { return !damage.IsBoosting(); }, 1);
    EXPECT_NEAR(engine::Time::GameTime() - granted, 50.0, 0.05);
    EXPECT_EQ(MainGun().CurrentDamageValue(), UpgradeDamage()) << "back on what a drive step sets";
    game->RunSeconds(1);
    EXPECT_EQ(MainGun().CurrentDamageValue(), UpgradeDamage());
    EXPECT_EQ(Tank().MainGunBoost(), 1);
}

TEST_F(PowerUps, TwoBoostsTenSecondsApartStackAndEachEndsFiftySecondsAfterItsAd) {
    Play("stacked");
    auto& first = At<game::DamagePowerUp>(DamagePath);
    // A second damage power-up beside the first, made as the segment makes its parts.
    engine::SceneObject& source = first.GetSceneObject();
    engine::SceneObject& copy = game->Scene().GetSystem<engine::di::Container>()->InstantiateWithInjection(
        source, source.GetTransform().Parent());
    copy.SetName("DamagePowerUp2");
    copy.GetTransform().SetPosition(source.GetTransform().Position() + engine::Vector3(6, 0, 8));
    auto& second = *copy.GetComponent<game::DamagePowerUp>();
    const std::string secondPath = copy.Path();
    const int d = UpgradeDamage();

    ASSERT_EQ(Enter(DamagePath), "");
    ASSERT_EQ(StartAd(), "");
    ASSERT_TRUE(AwaitAd([&] { return first.IsBoosting(); }));
    const double t1 = engine::Time::GameTime();
    ASSERT_EQ(AwaitGrant([] { return true; }), "");
    EXPECT_EQ(MainGun().CurrentDamageValue(), 2 * d);

    game->RunUntil([&] { return engine::Time::GameTime() >= t1 + 5; }, 10);
    ASSERT_EQ(Enter(secondPath), "");
    game->RunUntil([&] { return engine::Time::GameTime() >= t1 + 10; }, 10);
    ASSERT_EQ(StartAd(), "");
    ASSERT_TRUE(AwaitAd([&] { return second.IsBoosting(); }));
    const double t2 = engine::Time::GameTime();
    ASSERT_EQ(AwaitGrant([] { return true; }), "");
    EXPECT_NEAR(t2 - t1, 10.0, 0.5);
    EXPECT_EQ(MainGun().CurrentDamageValue(), 4 * d);

    game->RunUntil([&] { return !first.IsBoosting(); }, 60);
    EXPECT_NEAR(engine::Time::GameTime() - t1, 50.0, 0.05);
    EXPECT_EQ(MainGun().CurrentDamageValue(), 2 * d) << "the second goes on alone";
    game->RunUntil([&] { return !second.IsBoosting(); }, 20);
    EXPECT_NEAR(engine::Time::GameTime() - t2, 50.0, 0.05);
    EXPECT_EQ(MainGun().CurrentDamageValue(), d);
}

TEST_F(PowerUps, ABoostEndsWithItsPowerUp) {
    Play("gone");
    auto& damage = At<game::DamagePowerUp>(DamagePath);
    ASSERT_EQ(Enter(DamagePath), "");
    ASSERT_EQ(Watch([&] { return damage.IsBoosting(); }), "");
    ASSERT_EQ(MainGun().CurrentDamageValue(), 2 * UpgradeDamage());
    engine::Destroy(damage.GetSceneObject()); // as its segment is freed
    game->RunFrames(1);
    EXPECT_EQ(Tank().MainGunBoost(), 1);
    EXPECT_EQ(MainGun().CurrentDamageValue(), UpgradeDamage());
}

} // namespace
