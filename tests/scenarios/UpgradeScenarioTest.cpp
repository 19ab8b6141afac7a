// The upgrade stations on the real scene headless, played as a player plays them: the tank's
// station opened by standing in its zone behind the tank, a purchase with carried tokens, a
// rewarded level on the ad stand-in, the commander's station in the won base, and a reload that
// replays the saved levels.
#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Format.h"
#include "engine/loop/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/economy/CommanderAttackUpgrader.h"
#include "game/economy/CommanderUpgrader.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TankArmorUpgrader.h"
#include "game/economy/TankSpeedUpgrader.h"
#include "game/economy/TankUpgrader.h"
#include "game/units/AttackZoneView.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/TankAttack.h"
#include "game/units/Weapon.h"
#include "game/world/Flag.h"
#include "game/world/Flagpole.h"
#include "game/world/ICamera.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::GameHarness;

namespace {

// Root path of the tank's panel in the scene. The tests append a line's part to it, such as
// "/Armor/Price", so renaming the panel object in the scene means changing it here.
const char* const Panel = "Canvas/UpgradeWindow/TankUpgraderPanel";
// The zone hangs under the tank, so this path names a moving place: walking to it means following
// the tank, and the spot differs from one visit to the next.
const char* const Zone = "BlueArmyTank/UpgradeStation/UpgradeZone";

// Fixture for a game launched over saved records. `dir` is kept apart from `game` so that a test
// can drop the running game and launch another on the same directory, which is how a reload is
// played. `dir` must be set before Launch is called; Start does both, and tests that need other
// records fill it themselves.
struct Upgrades : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    std::string dir;

    // A game whose saved commander carries `tokens`, started into play.
    void Start(const std::string& name, int tokens, const std::string& ads = "nofill") {
        // The record is written in full, with its zero levels, in the same key order as the
        // strings the tests later compare, because those comparisons are on the whole text and not
        // on parsed values.
        dir = testing_support::FreshDataDirWith(
            name, "Commander",
            "{\"TokensInStorage\":" + std::to_string(tokens) +
                ",\"Upgrades\":{\"ArmorLevel\":0,\"AttackLevel\":0,\"SpeedLevel\":0}}");
        Launch(true, ads);
    }
    // Starts a game on the records already in `dir` and brings it into play. `fresh` is true for
    // the first game on a directory and false for a reload of it.
    void Launch(bool fresh, const std::string& ads = "nofill") {
        // The running game goes away before the next one is built. A plain assignment would
        // construct the new harness first, and two games would be alive over the same directory
        // for a moment.
        game.reset();
        engine::AppOptions options;
        options.AdsProfile = ads;
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game, fresh), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::TankUpgrader& Station() { return *Tank().Upgrader(); }
    // The names of the parts under one of the tank model's attachment points, in order.
    std::vector<std::string> MountedUnder(const std::string& container) {
        // Child order is the order of mounting, so a comparison with a list checks the sequence in
        // which parts were added as well as which ones are there.
        std::vector<std::string> names;
        for (const engine::Transform* part : game->Scene().Find(container)->GetTransform().Children())
            names.push_back(part->GetSceneObject().Name());
        return names;
    }
    int Carried() { return game->Resolve<game::ITokensStack>().Count(); }
    float TankSpeed() { return glm::length(Tank().GetComponent<engine::RigidBody>()->Velocity()); }
    bool JoystickShown() { return game->Scene().FindByName("Joystick")->ActiveSelf(); }
    // A hidden panel stays in the scene and can still be found by path; what changes is its
    // group's alpha, 1 when shown and 0 when hidden.
    float PanelAlpha(const std::string& panel) {
        return game->Scene().Find(panel)->GetComponent<engine::CanvasGroup>()->Alpha;
    }
    std::string Text(const std::string& path) {
        return game->Scene().Find(path)->GetComponent<engine::Text>()->Value;
    }
    float Fill(const std::string& path) {
        return game->Scene().Find(path)->GetComponent<engine::Image>()->FillAmount();
    }
    // Both positions are read at the call, since the view point is a child of the tank and moves
    // with it. The distance means something as a check of the camera's flight once the tank has
    // stopped.
    float CameraToViewPoint() {
        return glm::length(
            game->Resolve<game::ICamera>().GetTransform().Position() -
            game->Scene().Find("BlueArmyTank/UpgradeStation/ViewPoint")->GetTransform().Position());
    }
    // Stands in the tank's zone (following the tank) until the panel opens; the reason on failure.
    std::string OpenTankStation() {
        // WalkTo brings him to the zone, and then up to 40 stays of 0.1 s give the panel 4 s to
        // open, well over the 1.5 s it asks for. StayAt is repeated instead of just letting time
        // run because the tank can drive on until the panel opens and would carry its zone away
        // from him.
        if (std::string why = game->WalkTo(Zone); !why.empty()) return why;
        for (int i = 0; i < 40 && !Station().IsOpened(); ++i)
            if (std::string why = game->StayAt(Zone, 0.1); !why.empty()) return why;
        return Station().IsOpened() ? std::string() : "the panel did not open";
    }
};

} // namespace

// One full visit to the tank's station: the wait in the zone, the opening, a purchase, the closing
// and the return of control. The steps depend on each other, since the purchase needs the open
// panel and the later checks need the exact count of 10 tokens at the start.
TEST_F(Upgrades, StandingAtTheTankOpensItsPanelABuySavesBothRecordsAndClosingGivesPlayBack) {
    Start("tank-station", 10);
    ASSERT_EQ(Carried(), 10);
    double enteredAt = -1, openedAt = -1;
    // The first entry alone sets the time, so the measured span runs from his first step into the
    // zone to the opening even if he is reported as entering again. The -1 marks that nothing has
    // been recorded yet.
    auto enteredToken = Station().Trigger()->Entered().Subscribe([&](game::ICommander*) {
        if (enteredAt < 0) enteredAt = engine::Time::GameTime();
    });
    int opened = 0;
    // Both directions are taken inside the Opened handler because the check is about the moment of
    // opening; read later, they would describe wherever he and the view point are by then. The
    // height is dropped from the second one so that the angle between them is measured on the
    // ground.
    engine::Vector3 turnedTo, toViewPoint;
    auto openedToken = Station().Opened.Subscribe([&] {
        ++opened;
        openedAt = engine::Time::GameTime();
        const engine::Transform& commander =
            game->Scene().FindObjectOfType<game::Commander>()->GetTransform();
        turnedTo = commander.Forward();
        toViewPoint = game->Scene().Find("BlueArmyTank/UpgradeStation/ViewPoint")->GetTransform().Position() -
                      commander.Position();
        toViewPoint.y = 0;
    });
    ASSERT_EQ(OpenTankStation(), "");
    // These handlers write to locals of this test by reference, while the station lives as long as
    // the fixture's game, so they are taken off as soon as their readings are in.
    Station().Opened.Unsubscribe(openedToken);
    Station().Trigger()->Entered().Unsubscribe(enteredToken);
    EXPECT_GE(openedAt - enteredAt, 1.5) << "1.5 s in the zone";
    // Entry and elapsed time are noticed in steps of the loop, so the opening may come a little
    // after 1.5 s. Two fixed steps are the allowance; a wider gap would mean that the wait is
    // longer than meant.
    EXPECT_LT(openedAt - enteredAt, 1.5 + 2 * engine::Application::FixedFrameDelta()) << "and no longer";

    EXPECT_EQ(PanelAlpha(Panel), 1.0f) << "the panel shows";
    EXPECT_FALSE(JoystickShown()) << "input goes off";
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(turnedTo.y, 0.0f, 1e-4f) << "turned on the ground plane";
    EXPECT_LT(engine::math::Angle(turnedTo, toViewPoint), 1.0f)
        << "toward the station's view point, as it opens";
    game->RunSeconds(0.1);
    EXPECT_LT(TankSpeed(), 0.01f) << "the tank stops";
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Level"), "0/15");
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Price"), "3") << "level 1's price from the first frame";
    // With the 0.1 s above, the camera has had 1.1 s since the opening to reach the view point
    // before its distance is measured.
    game->RunSeconds(1.0);
    EXPECT_LT(CameraToViewPoint(), 0.05f) << "the camera has flown to the station";

    ASSERT_EQ(game->Click("TankArmorUpgradeButton"), "");
    // Level 1 of armor costs 3, so 10 carried tokens become 7. The purchase touches two records:
    // the tank's gets the new level, and the commander's gets the lower count while his own levels
    // stay at 0.
    EXPECT_EQ(Carried(), 7);
    EXPECT_EQ(Station().HealthResistance(), 2) << "the new level changes the tank at once";
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), R"({"ArmorLevel":1,"AttackLevel":0,"SpeedLevel":0})");
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":7,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Level"), "1/15");
    EXPECT_EQ(Text(std::string(Panel) + "/Armor/Price"), "5");
    // The bar is read after 0.6 s and not right after the click, which leaves time for it to
    // settle. Level 1 then fills one segment of five, 1/5 = 0.2, and the preview of the next level
    // stands one segment further, 2/5 = 0.4.
    game->RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Fill(std::string(Panel) + "/Armor/Progress/Current"), 0.2f) << "one of its five segments";
    EXPECT_FLOAT_EQ(Fill(std::string(Panel) + "/Armor/Progress/Next"), 0.4f);

    // Subscribed before the click, so a Closed raised too early would be counted. The panel
    // vanishes in the click itself, but Closed and the joystick wait for the camera, which is why
    // the count is checked at 0 first and at 1 after 1.05 s.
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

// Two tokens do not pay for the first speed level, so the button offers an ad instead. The test
// follows that offer through its use, its absence at the same level number, and its return after a
// won level.
TEST_F(Upgrades, TooFewTokensAndAnAdReadyGiveOneFreeLevelPerLevelNumber) {
    Start("rewarded", 2, "fill");
    ASSERT_EQ(OpenTankStation(), "");
    EXPECT_EQ(Text(std::string(Panel) + "/Speed/TankSpeedUpgradeButton/Value"), "FREE");
    ASSERT_EQ(game->Click("TankSpeedUpgradeButton"), "");
    // The wait is on the stored record and not on the line's level, so passing it proves that the
    // reward was saved as well as applied.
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
    // The label is recomputed on request here, so the check reads the present state of tokens and
    // ads and not what the button showed when it was last drawn.
    Station().UpdateButtonsView();
    EXPECT_NE(Text(std::string(Panel) + "/Speed/TankSpeedUpgradeButton/Value"), "FREE")
        << "no second ad at this level number";
    // Neither tokens nor an offer back this click. The 20 s that follow are long enough for an ad
    // to play out if one had been started, and the level must still be 1 after them.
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

// Covers the commander's own station, which stands in the base and is reached after a win, and
// then a second launch on the same directory to compare stored levels with the values they
// produce.
TEST_F(Upgrades, TheCommanderBuysInTheWonBaseAndAReloadReplaysEveryLevelFromTheRecords) {
    Start("commander-station", 20);
    game::GameEnvironment* won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    const std::string panel = "Canvas/UpgradeWindow/CommanderUpgraderPanel";
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(*won, "CommanderUpgradeZone")), "");
    // A tenth of a second is enough here: unlike the tank's station, this one has no 1.5 s wait in
    // the zone.
    game->RunSeconds(0.1);
    EXPECT_EQ(PanelAlpha(panel), 1.0f) << "the station opens as he walks in";
    EXPECT_FALSE(JoystickShown());
    // Read now and not taken as the 20 he started with, because tokens may have been picked up
    // while the level was being won. The price is then checked as a difference of 3.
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
    // Both texts are copied before the relaunch, and afterwards they must match to the letter:
    // replaying the levels at start-up may not alter what is stored.
    const std::string commander = engine::Prefs::GetString("Commander");
    Launch(false);
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), tank);
    EXPECT_EQ(engine::Prefs::GetString("Commander"), commander);
    // No tank level was bought in this test, so the four tank values are those of level 0. The
    // commander's values further down are the ones that show a replayed purchase, his attack level
    // 1.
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

TEST_F(Upgrades, TheCommandersRifleShowsThePartOfTheLastThirdAttackLevelReplayed) {
    // A rifle part comes with every third attack level, and the latest one reached decides the
    // mesh. Level 3 is exactly the first step and gives Rifle1; level 7 is past the second step,
    // 6, but short of 9, so it gives Rifle2.
    struct Case {
        int Level;
        const char* Mesh;
    } cases[] = {{3, "meshes/Rifle1"}, {7, "meshes/Rifle2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        dir = testing_support::FreshDataDirWith(
            "rifle", "Commander",
            "{\"TokensInStorage\":0,\"Upgrades\":{\"ArmorLevel\":0,\"AttackLevel\":" +
                std::to_string(c.Level) + ",\"SpeedLevel\":0}}");
        Launch(true);
        const auto* barrel =
            game->Scene().Find("Commander/Model/Body/Rifle/Barrel")->GetComponent<engine::MeshRenderer>();
        // Meshes are compared by address, which relies on the content handing out the same object
        // each time a path is loaded.
        EXPECT_EQ(barrel->GetMesh(), &game->Content().LoadAsset<engine::Mesh>(c.Mesh));
    }
}

namespace {

// The placement under which the speed line asks for its ad. A watched ad counts for that line when
// it reports this text; the table below includes another placement to show that it gives no level.
const char* const SpeedPlacement = "upgrade_tank_speed";

// A game started from saved records: the tank's levels and the carried tokens.
struct SavedGame : Upgrades {
    // Unlike Start, this writes the tank's record too, directly through Prefs. The store is opened
    // and closed around the writes so that the game launched afterwards opens the directory itself
    // and finds both records there.
    void StartWith(const std::string& name, int armor, int attack, int speed, int tokens,
                   const std::string& ads = "nofill") {
        dir = testing_support::FreshDataDir(name);
        engine::Prefs::Open(dir);
        engine::Prefs::SetString("TankUpgrades", TankRecord(armor, attack, speed));
        engine::Prefs::SetString("Commander",
                                 "{\"TokensInStorage\":" + std::to_string(tokens) +
                                     ",\"Upgrades\":{\"ArmorLevel\":0,\"AttackLevel\":0,\"SpeedLevel\":0}}");
        engine::Prefs::Close();
        Launch(true, ads);
    }
    // Serves both as the text put into the store and as the text expected from it, so its key
    // order and lack of spaces must match what the game writes. The outer braces hold no index and
    // have to pass through Format unchanged.
    static std::string TankRecord(int armor, int attack, int speed) {
        return engine::Format("{\"ArmorLevel\":{0},\"AttackLevel\":{1},\"SpeedLevel\":{2}}", armor, attack,
                              speed);
    }
    // The component must sit on the line's own object under the panel, since the result is
    // dereferenced without a check; T has to fit the name given.
    template <class T> T& Line(const std::string& name) {
        return *game->Scene().Find(std::string(Panel) + "/" + name)->GetComponent<T>();
    }
    game::IRewardedAd& Rewarded() { return game->Resolve<game::IAdvertisingService>().Rewarded(); }
    std::string SpeedButtonLabel() {
        // Refreshed before reading, because the label depends on the carried tokens and on whether
        // an ad is ready, and both can change without a click.
        Station().UpdateButtonsView();
        return Text(std::string(Panel) + "/Speed/TankSpeedUpgradeButton/Value");
    }
};

// How a rewarded offer on the speed line ends: the clicks before the ad covers the screen, the
// placement the ad reports as watched (none: it ends with Hidden only), the level before and the
// level after, and whether the line's reward at this level number is used up (a show that ends
// with Hidden only leaves it; the hour-long ad still covers the screen, so it is not offered yet).
struct RewardCase {
    // Doubles as the suffix of the generated test's name and as the name of its data directory, so
    // it has to be unique in the table and made of letters, digits or underscores.
    const char* Name;
    int Clicks;
    const char* Watched;
    int Before;
    int After;
    bool UsedUp;
};

// SavedGame already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
struct RewardedOffer : SavedGame, ::testing::WithParamInterface<RewardCase> {};

} // namespace

// The ad's outcome is raised by hand, which lets each case choose what is reported and when.
// Whatever the number of clicks, the level may rise by one at most, and no token may be taken.
TEST_P(RewardedOffer, OneWatchedGivesAtMostOneLevelBelowTheCapAndUsesUpTheLinesReward) {
    const RewardCase& c = GetParam();
    // An ad that fills and runs for an hour: its outcome is the one this case reports.
    const std::string profile = testing_support::FreshDataDir("long-ad") + "/long.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game is started with its path as the ads profile.
    std::ofstream(profile) << R"({"adLength": 3600})";
    StartWith(c.Name, 0, 0, c.Before, 2, profile);
    // The offer shows when an ad is ready, so the label is not checked until one has loaded.
    ASSERT_TRUE(game->RunUntil([&] { return Rewarded().CanShow(); }, 5));
    ASSERT_EQ(OpenTankStation(), "");
    auto& speed = Line<game::TankSpeedUpgrader>("Speed");
    EXPECT_EQ(SpeedButtonLabel(), "FREE") << "too few tokens and an ad ready";
    std::vector<game::TransactionFailedType> failures;
    auto token =
        speed.TransactionFailed.Subscribe([&](game::TransactionFailedType t) { failures.push_back(t); });
    // Each click made while the screen is still free is refused for lack of tokens and reports
    // NoMoney once. Two clicks therefore give two failures, though a single ad answers them.
    for (int i = 0; i < c.Clicks; ++i)
        ASSERT_EQ(game->Click("TankSpeedUpgradeButton"), "") << "before the ad covers the screen";
    EXPECT_EQ(failures, std::vector<game::TransactionFailedType>(size_t(c.Clicks),
                                                                 game::TransactionFailedType::NoMoney));
    // Watched comes before Hidden, as for an ad seen to its end. A case without a placement skips
    // the first and raises Hidden alone, the way a show without a reward ends.
    if (*c.Watched) Rewarded().Watched().Raise(c.Watched);
    Rewarded().Hidden().Raise();
    speed.TransactionFailed.Unsubscribe(token);

    EXPECT_EQ(speed.CurrentLevel(), c.After);
    EXPECT_EQ(Carried(), 2) << "no token taken";
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), TankRecord(0, 0, c.After));
    EXPECT_EQ(engine::Prefs::GetString("Commander"),
              R"({"TokensInStorage":2,"Upgrades":{"ArmorLevel":0,"AttackLevel":0,"SpeedLevel":0}})");
    // The opposite is not asserted for the other cases: with the hour-long ad still running, the
    // missing offer would say nothing about whether the reward is left.
    if (c.UsedUp) {
        EXPECT_NE(SpeedButtonLabel(), "FREE");
    }
    // Raised after Hidden, when the line should have stopped listening. A handler left behind by
    // an extra click would show here as one more level.
    Rewarded().Watched().Raise(SpeedPlacement); // a later ad of another line's click
    EXPECT_EQ(speed.CurrentLevel(), c.After) << "the line's handlers are gone";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

// Two clicks from level 0 must end at 1 and not 2, and two clicks from 14 must end at the cap of
// 15. A foreign placement gives no level but still uses up the line's reward, while a show that is
// merely hidden leaves it available.
INSTANTIATE_TEST_SUITE_P(Table, RewardedOffer,
                         ::testing::Values(RewardCase{"OneClick", 1, SpeedPlacement, 0, 1, true},
                                           RewardCase{"TwoClicksBeforeTheAd", 2, SpeedPlacement, 0, 1, true},
                                           RewardCase{"AForeignPlacement", 1, "upgrade_attack", 0, 0, true},
                                           RewardCase{"HiddenOnly", 1, "", 0, 0, false},
                                           RewardCase{"TwoClicksOneBelowTheCap", 2, SpeedPlacement, 14, 15,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The level earned from the ad is stored, but the note that this line has used its ad is held in
// memory. The second launch on the same directory thus starts at level 1 with the offer open
// again.
TEST_F(SavedGame, AReloadInTheSameLevelOffersTheRewardAgain) {
    StartWith("reward-reload", 0, 0, 0, 2, "fill");
    ASSERT_EQ(OpenTankStation(), "");
    ASSERT_EQ(game->Click("TankSpeedUpgradeButton"), "");
    ASSERT_TRUE(
        game->RunUntil([&] { return Line<game::TankSpeedUpgrader>("Speed").CurrentLevel() == 1; }, 30));
    EXPECT_NE(SpeedButtonLabel(), "FREE");
    Launch(false, "fill");
    ASSERT_TRUE(game->RunUntil([&] { return Rewarded().CanShow(); }, 5));
    ASSERT_EQ(OpenTankStation(), "");
    EXPECT_EQ(SpeedButtonLabel(), "FREE") << "the limit is not saved";
}

// Three different levels are used so that a value applied to the wrong line would stand out. The
// results can be read against level 0 in the reload test above: attack 4 raises range from 30 to
// 34 and damage from 40 to 56, and speed 6 raises 420 to 480.
TEST_F(SavedGame, TheReplayAppliesEveryLevelInOrderAndWritesNothing) {
    StartWith("replay", 9, 4, 6, 0);
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), TankRecord(9, 4, 6)) << "the record as it was";
    EXPECT_EQ(Station().HealthResistance(), 6);
    EXPECT_EQ(Station().Range(), 34);
    EXPECT_EQ(Station().Damage(), 56);
    EXPECT_EQ(Station().SpeedLevel(), 480);
    // The parts of levels 3, 6 and 9 of armor, level 3 of attack and levels 3 and 6 of speed, each
    // mounted under its attachment point in the order its line reached it.
    game::ITankSkin& skin = *Tank().Skin();
    // Parts come at every third level, so armor 9 gives 9/3 = 3 plates, attack 4 gives one weapon
    // with the next due at 6, and speed 6 gives two parts.
    EXPECT_EQ(skin.Armors().size(), 3u);
    EXPECT_EQ(skin.Weapons().size(), 1u) << "the add-on weapon of level 3";
    // The plate stands ahead of the speed parts because the armor line is replayed before the
    // speed line; changing the order of the replay would change this list.
    EXPECT_EQ(MountedUnder("BlueArmyTank/Model/Body/BaseContainer"),
              (std::vector<std::string>{"ArmorPlate0", "SpeedPart0", "SpeedPart1"}));
    EXPECT_EQ(MountedUnder("BlueArmyTank/Model/Body/Tower/TowerContainer"),
              (std::vector<std::string>{"ArmorPlate1", "MachineGun"}));
    EXPECT_TRUE(game->Scene().Find("BlueArmyTank/Model/Body/ArmorSkirtLeft")->ActiveSelf())
        << "level 9's plate is in the model";
    // Ten reports for armor level 9, because level 0 is replayed as well: 0 to 9 inclusive.
    EXPECT_EQ(testing_support::AnalyticsLines(game->DataDir(), "soft_spend type=Upgrade name=Armor").size(),
              10u)
        << "one report per replayed level";
    // Price refers to the next level to buy, so after a replay to 9 it is the entry for level 10.
    EXPECT_EQ(Line<game::TankArmorUpgrader>("Armor").Price(), 42.0f) << "level 10's price";
}

// A saved level outside 0 to the cap: replayed as the nearest bound, the stored record kept aside
// first, the corrected level written at the next save moment.
struct BadLevel : SavedGame, ::testing::WithParamInterface<std::pair<int, int>> {};

// The stored text must survive start-up untouched, with a copy under a second key, and be replaced
// when a save happens. Attack 1 is valid and has to come through unchanged in all three records.
TEST_P(BadLevel, IsReplayedAsTheNearestBoundKeptAsideAndCorrectedAtTheNextSave) {
    const auto [saved, replayed] = GetParam();
    StartWith("bad-level", saved, 1, 0, 0);
    EXPECT_EQ(Line<game::TankArmorUpgrader>("Armor").CurrentLevel(), replayed);
    // Exactly one warning is expected, since armor is the one level out of bounds; the other two
    // lines must stay silent.
    ASSERT_EQ(game->Warnings().size(), 1u);
    EXPECT_NE(game->Warnings()[0].find("saved record 'TankUpgrades': ArmorLevel is " + std::to_string(saved) +
                                       ", outside 0 to 15; replayed as " + std::to_string(replayed)),
              std::string::npos)
        << game->Warnings()[0];
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades.corrupt"), TankRecord(saved, 1, 0));
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), TankRecord(saved, 1, 0))
        << "nothing written at start-up";
    // Called directly to bring about the save moment. Until here the wrong level is still in the
    // main record, and from here on the bounded one replaces it.
    Station().Save();
    EXPECT_EQ(engine::Prefs::GetString("TankUpgrades"), TankRecord(replayed, 1, 0));
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

// One level below the range, one just past the cap and one far beyond it. 16 matters most, being
// the first value that has no entry in tables for levels 0 to 15.
INSTANTIATE_TEST_SUITE_P(Table, BadLevel,
                         ::testing::Values(std::pair{-3, 0}, std::pair{16, 15}, std::pair{99, 15}));

// Hides are counted, so the station returns when as many shows have come as hides. Closing is not
// counted that way: however many causes ask for it, one opening ends in one Closed.
TEST_F(SavedGame, HideAndShowNestAndASecondCloseDoesNothing) {
    StartWith("hide-show", 0, 0, 0, 0);
    ASSERT_EQ(OpenTankStation(), "");
    int closed = 0;
    auto token = Station().Closed.Subscribe([&] { ++closed; });
    // The sequence is Hide, Hide, Show, Show. The first Hide closes the panel, the second finds it
    // closed already, the first Show leaves one hide standing, and the last brings the object
    // back.
    Station().Hide(); // the air strike
    EXPECT_FALSE(Station().IsOpened()) << "a hide closes the open panel";
    EXPECT_EQ(PanelAlpha(Panel), 0.0f);
    Station().Hide(); // the golden period
    Station().Show(); // the air strike ends
    EXPECT_FALSE(Station().GetSceneObject().ActiveSelf()) << "still hidden by the golden period";
    Station().Show();
    EXPECT_TRUE(Station().GetSceneObject().ActiveSelf());
    // Closed follows once the camera has returned, so it is counted after 1.1 s. The two hides
    // together must have produced a single one.
    game->RunSeconds(1.1);
    EXPECT_EQ(closed, 1);

    ASSERT_EQ(OpenTankStation(), "");
    ASSERT_EQ(game->Click("TankUpgraderCloseButton"), "");
    // Damage equal to his full health kills the tank while the camera is still on its way back
    // from the click. The panel is therefore asked to close twice for this opening, and the total
    // must go from 1 to 2, not to 3.
    Tank().Health().Damage(Tank().Health().MaxHealthPoints()); // its death closes it once more
    game->RunSeconds(1.5);
    EXPECT_EQ(closed, 2) << "one Closed for the second opening";
    Station().Closed.Unsubscribe(token);
}

namespace {

// A line's table broken in the scene: the field, how it is broken, and what the error says.
struct BrokenTable {
    const char* Name;
    const char* Line;      // the line's object under the tank's panel, or the commander's
    const char* Component; // the line's type
    const char* Field;
    // Here -1 means that the table keeps its length, while 0 empties it. In Negative, by contrast,
    // 0 means no change and -1 is a value to write.
    int Entries;    // the table cut to this many entries, or -1 to keep them all
    float Negative; // put as the first entry when not 0
    const char* Error;
};

struct BrokenTables : ::testing::TestWithParam<BrokenTable> {};

} // namespace

// Upgrade tables are checked while the scene loads, so a short or negative one must stop the load
// with an error a content author can act on: the file, the field's path and the reason.
TEST_P(BrokenTables, FailTheLoadNamingTheFileAndTheJsonPath) {
    const BrokenTable& c = GetParam();
    testing_support::ContentCopy content(std::string("tables-") + c.Name);
    content.Edit("scenes/Main.json", [&](nlohmann::json& scene) {
        nlohmann::json& table = testing_support::ContentCopy::Component(
            testing_support::ContentCopy::Object(scene, c.Line), c.Component)[c.Field];
        // The cut is made before the write. The write replaces the first entry, so a case that
        // empties the table has to leave Negative at 0.
        if (c.Entries >= 0) table.erase(table.begin() + c.Entries, table.end());
        if (c.Negative != 0) table[0] = c.Negative;
    });
    engine::AppOptions options;
    options.ContentDir = content.Dir();
    GameHarness game(testing_support::FreshDataDir(std::string("tables-") + c.Name), options);
    // Load is expected to throw. Reaching the next statement is a failure, and an exception of
    // another type is not caught here, so the test framework reports it as a failure too.
    try {
        game.Load();
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.File().find("scenes/Main.json"), std::string::npos) << e.what();
        EXPECT_NE(e.JsonPath().find(c.Field), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.Error), std::string::npos) << e.what();
    }
}

// Levels 0 to 15 take 16 entries, with entry 0 for level 0. A price table of 15 is thus one short
// at the cap, the easiest mistake to make, while the 3 and 0 entry cases are short by far.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTables,
    ::testing::Values(
        BrokenTable{"ShortPrices", "Canvas/UpgradeWindow/TankUpgraderPanel/Armor", "TankArmorUpgrader",
                    "_upgradePrices", 15, 0, "has 15 entries; levels 0 to 15 need 16"},
        BrokenTable{"ShortSpeeds", "Canvas/UpgradeWindow/TankUpgraderPanel/Speed", "TankSpeedUpgrader",
                    "_speed", 3, 0, "has 3 entries; levels 0 to 15 need 16"},
        BrokenTable{"ShortCooldowns", "Canvas/UpgradeWindow/CommanderUpgraderPanel/Attack",
                    "CommanderAttackUpgrader", "_gunCooldowns", 0, 0, "has 0 entries"},
        BrokenTable{"NegativeResistance", "Canvas/UpgradeWindow/TankUpgraderPanel/Armor", "TankArmorUpgrader",
                    "_damageResistance", -1, -1, "-1 is out of range: it must be at least 0"},
        BrokenTable{"NegativeDamage", "Canvas/UpgradeWindow/TankUpgraderPanel/Attack", "TankAttackUpgrader",
                    "_mainGunDamageValue", -1, -5, "-5 is out of range: it must be at least 0"}),
    [](const auto& info) { return std::string(info.param.Name); });

namespace {

// The first segment's base, played.
struct Base : Upgrades {
    // Looks up the current segment at the time of the call, so it is the first base until the
    // level changes and another one afterwards. A test that needs the old base past that point has
    // to keep a reference, as the checkpoint test does with `won`.
    game::GameEnvironment& First() { return testing_support::CurrentSegment(*game); }
    std::string Part(const std::string& part) { return testing_support::BasePart(First(), part); }
    game::Flag& Flag() { return *game->Scene().Find(Part("Flagpole/Flag"))->GetComponent<game::Flag>(); }
    float BarFill() {
        return game->Scene().Find(Part("Flagpole/Bar/Fill"))->GetComponent<engine::Image>()->FillAmount();
    }
    float BarAlpha() {
        return game->Scene().Find(Part("Flagpole/Bar"))->GetComponent<engine::CanvasGroup>()->Alpha;
    }
};

} // namespace

// Follows one capture from start to end: blocked by the army, started by its defeat, paused by
// leaving, resumed by returning. The bar is a second witness, with its lower half for the flag
// coming down and its upper half for it going up.
TEST_F(Base, TheFlagWaitsForTheArmyPausesWhenHeLeavesAndIsRaisedOnce) {
    Start("flag", 0);
    game::Flagpole& flagpole = First().MilitaryBase().Flagpole();
    int raised = 0;
    auto token = flagpole.Raised.Subscribe([&] { ++raised; });
    ASSERT_EQ(game->WalkTo(Part("Flagpole")), "");
    game->RunSeconds(2);
    EXPECT_LT(Flag().DistanceToDefaultPoint(), 0.01f) << "no capture while the army stands";
    EXPECT_EQ(BarAlpha(), 0.0f);

    // He has been in the zone since before the army fell and does not enter again. The capture
    // must therefore start from the army's defeat itself, not just from an entry.
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    game->RunSeconds(0.6);
    EXPECT_GT(Flag().DistanceToDefaultPoint(), 0.1f) << "he was standing there: it starts without leaving";
    EXPECT_GT(BarAlpha(), 0.0f);

    ASSERT_EQ(game->WalkTo(Zone), ""); // out of the zone, behind the tank
    // Taken after the walk, when he is outside the zone. The flag must hold this distance for a
    // full second, which tells a pause from a capture that runs on or slides back.
    const float paused = Flag().DistanceToDownPoint();
    const float filled = BarFill();
    EXPECT_GT(filled, 0.0f) << "the first half fills as the flag comes down";
    EXPECT_LE(filled, 0.5f);
    game->RunSeconds(1);
    EXPECT_FLOAT_EQ(Flag().DistanceToDownPoint(), paused) << "paused where it stood";
    EXPECT_EQ(raised, 0);

    ASSERT_EQ(game->WalkTo(Part("Flagpole")), "");
    ASSERT_TRUE(game->RunUntil([&] { return BarFill() > 0.5f; }, 10)) << "the second half as it goes up";
    ASSERT_TRUE(game->RunUntil([&] { return raised > 0; }, 10)) << "resumed";
    EXPECT_NEAR(BarFill(), 1.0f, 1e-3f);
    // He still stands in the zone with the flag up, so this extra second would show a capture that
    // started over and raised the event again.
    game->RunSeconds(1);
    EXPECT_EQ(raised, 1);
    flagpole.Raised.Unsubscribe(token);
}

// The usual order is turned round: the barrier is opened first, when it has no effect on the
// state, and the flag comes later. The wait for the checkpoint must then see that it is already
// open, since no new opening will follow.
TEST_F(Base, ACheckpointOpenedBeforeTheFlagLetsTheWaitGoOnAtOnce) {
    Start("early-checkpoint", 0);
    // Round the entry barrier's post, into the base, during play.
    ASSERT_EQ(game->WalkTo(Part("Flagpole")), "");
    ASSERT_EQ(testing_support::VisitSkinShop(*game, First()), "");
    ASSERT_EQ(game->WalkTo(Part("Checkpoint")), "");
    ASSERT_TRUE(game->RunUntil([&] { return First().MilitaryBase().Checkpoint().IsBarrierOpened(); }, 5));
    ASSERT_EQ(game->States().back(), "PlayGameState") << "nothing happens in play";

    // Kept before the level changes, because First() would return the next segment afterwards and
    // the final comparison would be of a segment with itself.
    game::GameEnvironment& won = First();
    ASSERT_EQ(testing_support::VisitSkinShop(*game, First()), "");
    ASSERT_EQ(game->WalkTo(Part("Flagpole")), "");
    ASSERT_EQ(testing_support::DefeatArmy(*game), "");
    // Entering and leaving the state are awaited separately. Waiting just for a state other than
    // ChangeLevelState would be satisfied at once by the play still going on.
    ASSERT_TRUE(game->RunUntil([&] { return game->States().back() == "ChangeLevelState"; }, 10));
    ASSERT_TRUE(game->RunUntil([&] { return game->States().back() != "ChangeLevelState"; }, 30));
    const auto& states = game->States();
    // The last three states show that WaitCheckpointState was entered and left with no further
    // step by the player. Nobody walks to the checkpoint after the flag in this test.
    EXPECT_EQ(std::vector<std::string>(states.end() - 3, states.end()),
              (std::vector<std::string>{"ChangeLevelState", "WaitCheckpointState", "PlayGameState"}))
        << "the wait goes on at once";
    EXPECT_NE(testing_support::CurrentSegment(*game).Id(), won.Id());
}

// Two separate promises of the won base: a single opening when the zone's entry is heard twice,
// and a confetti callback that comes after the bursts and not with the call.
TEST_F(Base, TheCommanderStationOpensOnceForTwoEntriesAndTheConfettiEndsAfterTheLastBurst) {
    Start("station-once", 0);
    game::GameEnvironment* won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    auto& station = *game->Scene().FindObjectOfType<game::CommanderUpgrader>();
    int opened = 0;
    auto token = station.Opened.Subscribe([&] { ++opened; });
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(*won, "CommanderUpgradeZone")), "");
    game->RunSeconds(0.5);
    EXPECT_EQ(opened, 1) << "the first base's zone, heard twice, opens it once";
    EXPECT_TRUE(station.IsOpened());
    station.Opened.Unsubscribe(token);

    // One burst per spawn point, 0.3 s apart: the call returns at once and ends after the last.
    bool ended = false;
    won->MilitaryBase().PlayConfettiAnimation([&] { ended = true; });
    EXPECT_FALSE(ended) << "three spawn points: it ends after the bursts";
    // Three bursts 0.3 s apart are over by 0.9 s even if the first one waits its turn, so a full
    // second covers them. The callback writes to a local, which has to outlive it.
    game->RunSeconds(1.0);
    EXPECT_TRUE(ended);
}

// Two visits in a row, with an ad ready at the first and cooling down at the second. The request
// log must grow with the first close and stay as it is with the second.
TEST_F(Upgrades, ClosingAStationRequestsTheInterstitialExactlyWhenItCanShow) {
    Start("close-ad", 0, "fill");
    auto& interstitial = game->Resolve<game::IAdvertisingService>().Interstitial();
    const std::string line =
        "video_ads_available ad_type=interstitial.tank.upgrader.close placement=tank_upgrader";
    size_t requests = 0;
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_EQ(OpenTankStation(), "");
        // Asked before the click, because closing may show the ad and so change the answer.
        const bool canShow = interstitial.IsCanShow();
        EXPECT_EQ(canShow, visit == 0) << "ready at first, then cooling down";
        ASSERT_EQ(game->Click("TankUpgraderCloseButton"), "");
        // The expected total goes to 1 on the first visit and stays at 1 on the second, so the
        // same check covers both a missing request and a needless one.
        requests += canShow ? 1 : 0;
        EXPECT_EQ(testing_support::AnalyticsLines(game->DataDir(), line).size(), requests);
        game->RunSeconds(8); // the ad runs out, the camera is back
        ASSERT_TRUE(JoystickShown());
    }
    EXPECT_EQ(testing_support::AnalyticsLines(game->DataDir(), line),
              (std::vector<std::string>{line + " result=success connection=true"}));
}

// The open panel stops the tank's driving but not its fighting: it has to find a target from where
// it is parked. Its death then takes the same way out as a close, with the panel gone at once and
// Closed raised after the camera is back.
TEST_F(Upgrades, WhileThePanelIsOpenTheTankStandsAndStillFightsAndItsDeathClosesThePanel) {
    Start("panel-fight", 0);
    ASSERT_EQ(OpenTankStation(), "");
    // Noted right at the opening, before the tank has been given time to stop, so the 0.05
    // tolerance below also takes in its last bit of movement.
    const engine::Vector3 parked = Tank().GetTransform().Position();
    auto& attack = Tank().Attack();
    ASSERT_TRUE(game->RunUntil([&] { return attack.Target() != nullptr; }, 30)) << "the squad comes to it";
    EXPECT_LT(glm::length(Tank().GetTransform().Position() - parked), 0.05f) << "it stands";
    EXPECT_TRUE(Station().IsOpened());

    int closed = 0;
    auto token = Station().Closed.Subscribe([&] { ++closed; });
    Tank().Health().Damage(Tank().Health().MaxHealthPoints());
    EXPECT_FALSE(Station().IsOpened()) << "its death closes the panel at once";
    EXPECT_EQ(PanelAlpha(Panel), 0.0f);
    ASSERT_TRUE(game->RunUntil([&] { return closed > 0; }, 2)) << "the camera comes back";
    EXPECT_TRUE(JoystickShown());
    game->RunSeconds(1);
    EXPECT_EQ(closed, 1);
    Station().Closed.Unsubscribe(token);
}

namespace {

// A part of the base or of a line left unset in the content: the file, the object, its component,
// the field.
struct MissingRef {
    const char* Name;
    const char* File;
    const char* Object;
    const char* Component;
    const char* Field;
};

struct MissingRefs : ::testing::TestWithParam<MissingRef> {};

} // namespace

// A reference that is not set must be reported when its object is built, with the field's name,
// and not surface later in play when something first uses it.
TEST_P(MissingRefs, FailTheLoadNamingTheFieldAndWhere) {
    const MissingRef& c = GetParam();
    testing_support::ContentCopy content(std::string("missing-") + c.Name);
    content.Edit(c.File, [&](nlohmann::json& file) {
        nlohmann::json& component = testing_support::ContentCopy::Component(
            testing_support::ContentCopy::Object(file, c.Object), c.Component);
        // The count returned by erase guards the case itself: if the field had another name in the
        // content, nothing would be removed and the test would run on unbroken data.
        ASSERT_EQ(component.erase(c.Field), 1u);
    });
    engine::AppOptions options;
    options.ContentDir = content.Dir();
    GameHarness game(testing_support::FreshDataDir(std::string("missing-") + c.Name), options);
    try {
        game.Load();
        // Load may return before the segment exists, so an error from a segment template can be
        // thrown during this second. Both calls sit in the same try for that reason.
        game.RunSeconds(1); // the segment is built by the loading queue
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.File().find(c.File), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::string(c.Field) + ": the field is not set"),
                  std::string::npos)
            << e.what();
    }
}

// Four references belong to the segment's template and one to the main scene, so both moments of
// building are covered.
INSTANTIATE_TEST_SUITE_P(Table, MissingRefs,
                         ::testing::Values(MissingRef{"EnterBarrier", "templates/world/Segment0.json", "Base",
                                                      "MilitaryBase", "_enterBarrier"},
                                           MissingRef{"CheckpointZone", "templates/world/Segment0.json",
                                                      "Base/Checkpoint", "Checkpoint", "_trigger"},
                                           MissingRef{"CheckpointTimer", "templates/world/Segment0.json",
                                                      "Base/Checkpoint", "Checkpoint", "_timer"},
                                           MissingRef{"FlagZone", "templates/world/Segment0.json",
                                                      "Base/Flagpole", "Flagpole", "_trigger"},
                                           MissingRef{"ArmorTank", "scenes/Main.json",
                                                      "Canvas/UpgradeWindow/TankUpgraderPanel/Armor",
                                                      "TankArmorUpgrader", "_tank"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Built by hand instead of through Launch, which would go on into play: the lines have to be seen
// off on the start screen first and on afterwards.
TEST_F(Upgrades, TheAttackLinesSwitchTheRangeLinesOffUntilPlayShowsThem) {
    dir = testing_support::FreshDataDir("range-lines");
    engine::AppOptions options;
    options.AdsProfile = "nofill";
    game = std::make_unique<GameHarness>(dir, options);
    ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    // The reference is held across the start of play, so both checks look at the same view and
    // show it being switched on, not replaced.
    game::AttackZoneView& commander = game->Scene().FindObjectOfType<game::Commander>()->AttackZoneView();
    EXPECT_FALSE(Tank().AttackZoneView().Line().IsEnabled()) << "off at the tank's attack line's start";
    EXPECT_FALSE(commander.Line().IsEnabled()) << "off at the commander's attack line's start";
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    EXPECT_TRUE(Tank().AttackZoneView().Line().IsEnabled());
    EXPECT_TRUE(commander.Line().IsEnabled());
}
