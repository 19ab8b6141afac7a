// The upgrade stations on the real scene headless, played as a player plays them: the tank's
// station opened by standing in its zone behind the tank, a purchase with carried tokens, a
// rewarded level on the ad stand-in, the commander's station in the won base, and a reload that
// replays the saved levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/economy/CommanderAttackUpgrader.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Weapon.h"
#include "game/world/ICamera.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::GameHarness;

namespace {

const char* const Panel = "Canvas/UpgradeWindow/TankUpgraderPanel";
const char* const Zone = "BlueArmyTank/UpgradeStation/UpgradeZone";

struct Upgrades : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    std::string dir;

    // A game whose saved commander carries `tokens`, started into play.
    void Start(const std::string& name, int tokens, const std::string& ads = "nofill") {
        dir = testing_support::FreshDataDirWith(
            name, "Commander",
            "{\"TokensInStorage\":" + std::to_string(tokens) +
                ",\"Upgrades\":{\"ArmorLevel\":0,\"AttackLevel\":0,\"SpeedLevel\":0}}");
        Launch(true, ads);
    }
    void Launch(bool fresh, const std::string& ads = "nofill") {
        game.reset();
        engine::AppOptions options;
        options.AdsProfile = ads;
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game, fresh), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::TankUpgrader& Station() { return *Tank().Upgrader(); }
    int Carried() { return game->Resolve<game::ITokensStack>().Count(); }
    float TankSpeed() { return glm::length(Tank().GetComponent<engine::RigidBody>()->Velocity()); }
    bool JoystickShown() { return game->Scene().FindByName("Joystick")->ActiveSelf(); }
    float PanelAlpha(const std::string& panel) {
        return game->Scene().Find(panel)->GetComponent<engine::CanvasGroup>()->Alpha;
    }
    std::string Text(const std::string& path) {
        return game->Scene().Find(path)->GetComponent<engine::Text>()->Value;
    }
    float CameraToViewPoint() {
        return glm::length(
            game->Resolve<game::ICamera>().GetTransform().Position() -
            game->Scene().Find("BlueArmyTank/UpgradeStation/ViewPoint")->GetTransform().Position());
    }
    // Stands in the tank's zone (following the tank) until the panel opens; the reason on failure.
    std::string OpenTankStation() {
        if (std::string why = game->WalkTo(Zone); !why.empty()) return why;
        for (int i = 0; i < 40 && !Station().IsOpened(); ++i)
            if (std::string why = game->StayAt(Zone, 0.1); !why.empty()) return why;
        return Station().IsOpened() ? std::string() : "the panel did not open";
    }
};

} // namespace

TEST_F(Upgrades, StandingAtTheTankOpensItsPanelABuySavesBothRecordsAndClosingGivesPlayBack) {
    Start("tank-station", 10);
    ASSERT_EQ(Carried(), 10);
    ASSERT_EQ(game->WalkTo(Zone), "");
    ASSERT_EQ(game->StayAt(Zone, 1.2), "");
    EXPECT_FALSE(Station().IsOpened()) << "not before 1.5 s in the zone";
    ASSERT_EQ(OpenTankStation(), "");

    EXPECT_EQ(PanelAlpha(Panel), 1.0f) << "the panel shows";
    EXPECT_FALSE(JoystickShown()) << "input goes off";
    game->RunSeconds(0.1);
    EXPECT_LT(TankSpeed(), 0.01f) << "the tank stops";
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Level"), "0/15");
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Price"), "3") << "level 1's price from the first frame";
    game->RunSeconds(1.0);
    EXPECT_LT(CameraToViewPoint(), 0.05f) << "the camera has flown to the station";

    ASSERT_EQ(game->Click("TankArmorUpgradeButton"), "");
    EXPECT_EQ(Carried(), 7);
    EXPECT_EQ(Station().HealthResistance(), 2) << "the new level changes the tank at once";
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":1,"AttackLevel":0,"SpeedLevel":0})");
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":7,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Level"), "1/15");
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Price"), "5");

    int closed = 0;
    auto token = Station().Closed.Subscribe([&] { ++closed; });
    ASSERT_EQ(game->Click("TankUpgraderCloseButton"), "");
    EXPECT_EQ(PanelAlpha(Panel), 0.0f) << "the panel hides at once";
    EXPECT_FALSE(JoystickShown()) << "input comes back only with the camera";
    EXPECT_EQ(closed, 0);
    game->RunSeconds(1.05);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(JoystickShown());
    EXPECT_TRUE(game->RunUntil([&] { return TankSpeed() > 0.1f; }, 2)) << "the tank drives on";
    Station().Closed.Unsubscribe(token);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Upgrades, TooFewTokensAndAnAdReadyGiveOneFreeLevelPerLevelNumber) {
    Start("rewarded", 2, "fill");
    ASSERT_EQ(OpenTankStation(), "");
    EXPECT_EQ(Text(std::string(Panel) + "/Speed/TankSpeedUpgradeButton/Value"), "FREE");
    ASSERT_EQ(game->Click("TankSpeedUpgradeButton"), "");
    ASSERT_TRUE(game->RunUntil(
        [&] {
            return engine::Prefs::GetString("TankUpgrades").find("\"SpeedLevel\":1") != std::string::npos;
        },
        60))
        << "the ad plays and its reward raises the level";
    EXPECT_EQ(Carried(), 2) << "no token taken";
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":2,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    game->RunSeconds(0.5);
    Station().UpdateButtonsView();
    EXPECT_NE(Text(std::string(Panel) + "/Speed/TankSpeedUpgradeButton/Value"), "FREE")
        << "no second ad at this level number";
    ASSERT_EQ(game->Click("TankSpeedUpgradeButton"), "");
    game->RunSeconds(20);
    EXPECT_NE(engine::Prefs::GetString("TankUpgrades").find("\"SpeedLevel\":1"), std::string::npos);
    ASSERT_EQ(game->Click("TankUpgraderCloseButton"), "");
    game->RunSeconds(8); // the interstitial at close, when one fills, and the camera's way back

    // The next level finish: the line offers its ad again.
    ASSERT_NE(testing_support::WinIntoCheckpoint(*game), nullptr);
    ASSERT_EQ(OpenTankStation(), "");
    EXPECT_EQ(Text(std::string(Panel) + "/Speed/TankSpeedUpgradeButton/Value"), "FREE");
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Upgrades, TheCommanderBuysInTheWonBaseAndAReloadReplaysEveryLevelFromTheRecords) {
    Start("commander-station", 20);
    game::GameEnvironment* won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    const std::string panel = "Canvas/UpgradeWindow/CommanderUpgraderPanel";
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(*won, "CommanderUpgradeZone")), "");
    game->RunSeconds(0.1);
    EXPECT_EQ(PanelAlpha(panel), 1.0f) << "the station opens as he walks in";
    EXPECT_FALSE(JoystickShown());
    const int carried = Carried();
    ASSERT_EQ(game->Click("CommanderAttackUpgradeButton"), "");
    EXPECT_EQ(Carried(), carried - 3);
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              "{\"TokensInStorage\":" + std::to_string(carried - 3) +
                  ",\"Upgrades\":{\"ArmorLevel\":0,\"AttackLevel\":1,\"SpeedLevel\":0}}");
    ASSERT_EQ(game->Click("CommanderUpgraderCloseButton"), "");
    EXPECT_EQ(PanelAlpha(panel), 0.0f);
    ASSERT_TRUE(game->RunUntil([&] { return JoystickShown(); }, 1.5)) << "input back with the camera";
    ASSERT_EQ(testing_support::OpenCheckpoint(*game, *won), "");

    // A reload: the records as saved, the values those of the tables.
    const std::string tank = engine::Prefs::GetString("TankUpgrades");
    const std::string commander = engine::Prefs::GetString("Commander");
    Launch(false);
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), tank);
    EXPECT_EQ(engine::Prefs::GetString("Commander"), commander);
    EXPECT_EQ(Station().SpeedLevel(), 420);
    EXPECT_EQ(Station().HealthResistance(), 1);
    EXPECT_EQ(Station().Range(), 30);
    EXPECT_EQ(Station().Damage(), 40);
    auto& soldier = *game->Scene().FindObjectOfType<game::Commander>();
    EXPECT_EQ(soldier.AttackZone().Range(), 29.0f) << "the commander's level 1";
    EXPECT_EQ(soldier.Attack().CurrentWeapon()->CurrentDamageValue(), 13);
    EXPECT_FLOAT_EQ(soldier.Attack().CurrentWeapon()->Cooldown, 0.245f);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
