// The golden-tank offer on the real scene, headless, played like a player: every loss of the tank
// asks the shared reward pop-up, free the very first time; an acceptance puts the tank back where
// it blew up with the camera on it for 1.5 s and counts the 30 s golden period down among the
// offer buttons, and its end gives the tank back its own values. A declined offer leaves the offer
// button at the first loss (and a pulsing one after), whose press offers again; the boss hook
// applies the same rule. Losses during an accepted period ask nothing; a developer-started period
// leaves them asked.
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/GoldenTankConfig.h"
#include "game/economy/GoldenTankEquipper.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/economy/TankUpgrader.h"
#include "game/ui/offers/GoldenTankOffer.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/Movement.h"
#include "game/units/TankAttack.h"
#include "game/units/TankWeapon.h"
#include "game/units/Weapon.h"
#include "game/world/GameEnvironment.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogLines.h"
#include "tests/support/LevelSteps.h"

using engine::Vector3;
using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

struct GoldenTank : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // A fresh game in play, with rewarded ads that fill at once and last 1 s (or none at all),
    // whose store holds "GoldenTankFirst" = `first` when it is not negative.
    void Play(const std::string& name, bool ads = true, int first = -1) {
        const std::string dir = FreshDataDir(name);
        if (first >= 0) {
            engine::Prefs::Open(dir);
            engine::Prefs::SetInt(game::GoldenTankOffer::GoldenTankFirst, first);
            engine::Prefs::Close();
        }
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        if (ads) {
            options.AdsProfile = dir + "/ads.json";
            std::ofstream(options.AdsProfile) << R"({"loadLatency": 0, "adLength": 1})";
        }
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::Commander& Commander() { return static_cast<game::Commander&>(game->Resolve<game::ICommander>()); }
    game::GoldenTankOffer& Offer() { return *Tank().GoldenOffer(); }
    Vector3 CameraAt() { return game->Scene().Find("Main Camera")->GetTransform().Position(); }
    bool Offered() { return game->CanPress("RewardWatchButton").empty(); }
    // The tank's health ended (through the golden resistance too) and its Destroyed come, 0.5 s
    // later.
    void LoseTank() {
        Tank().Health().Damage(Tank().Health().MaxHealthPoints() * 100);
        game->RunSeconds(0.55);
    }
    // Runs `seconds` of play (or until the game clock reads `until`) with the tank kept whole, so
    // that no loss but a test's own asks.
    void RunUnharmed(double seconds, double until = 1e9) {
        game->RunUntil(
            [&] {
                Tank().Health().ResetHealthPoints();
                return engine::Time::GameTime() >= until;
            },
            seconds);
    }
    // Whether the button pulses: its scale leaves 1 within a pulse's half period.
    bool Pulsing(game::OfferNotification& button) {
        engine::Ref<game::OfferNotification> held = &button;
        return game->RunUntil([&] { return held && held->GetTransform().LocalScale().x > 1.05f; }, 0.35);
    }
    int RewardedShows() {
        return int(testing_support::AnalyticsLines(game->DataDir(),
                                                   "video_ads_started ad_type=rewarded.golden.tank "
                                                   "placement=golden_tank_offer")
                       .size());
    }
    int Logged(const std::string& line) { return testing_support::LogLinesEndingWith(game->DataDir(), line); }
    // What every mesh of the tank wears, slot by slot.
    using Looks = std::map<const engine::MeshRenderer*, std::vector<const engine::Material*>>;
    Looks TankLooks() {
        Looks looks;
        for (const engine::MeshRenderer* renderer :
             Tank().GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>())
            for (const auto& material : renderer->Materials())
                looks[renderer].push_back(material.Get());
        return looks;
    }
    // The tank drives on the values of its upgrade levels.
    bool OnUpgradeValues() {
        game::TankUpgrader& upgrader = *Tank().Upgrader();
        return Tank().Movement().Speed() == float(upgrader.SpeedLevel()) &&
               Tank().Health().DamageResistence() == upgrader.HealthResistance() &&
               Tank().AttackZone().Range() == float(upgrader.Range()) &&
               Tank().Attack().CurrentWeapon()->CurrentDamageValue() == upgrader.Damage();
    }
};

} // namespace

TEST_F(GoldenTank, TheFirstLossOffersItFreeThePeriodRunsThirtySecondsAndADeclinedOfferLeavesItsButton) {
    Play("golden-first");
    // The commander stays at the start; the tank drives off to its first fight and blows up there.
    game::GameEnvironment& segment = testing_support::CurrentSegment(*game);
    const Vector3 respawn = segment.TankRespawnPoint().Position();
    ASSERT_TRUE(
        game->RunUntil([&] { return glm::distance(Tank().GetTransform().Position(), respawn) > 12; }, 30));
    const Vector3 cameraOffset = CameraAt() - Commander().GetTransform().Position();
    LoseTank();
    const Vector3 blewUp = Tank().DeathPosition;
    EXPECT_LT(glm::distance(Tank().GetTransform().Position(), respawn), 1.0f)
        << "revived at the respawn point while the pop-up asks";
    ASSERT_TRUE(game->RunUntil([&] { return Offered(); }, 1)) << "the loss offers the golden tank";
    EXPECT_FALSE(engine::Prefs::HasKey(game::GoldenTankOffer::GoldenTankFirst));

    // Free: no advertisement, and the period starts at once.
    const Looks own = TankLooks();
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    const double acceptedAt = engine::Time::GameTime();
    game->RunFrames(1);
    EXPECT_EQ(RewardedShows(), 0) << "the first acceptance is free";
    EXPECT_EQ(engine::Prefs::GetInt(game::GoldenTankOffer::GoldenTankFirst, 0), 1);
    EXPECT_EQ(Logged("offer granted: GoldenTank"), 1);
    ASSERT_TRUE(Offer().GoldenTankOfferActive());
    EXPECT_LT(glm::distance(Tank().GetTransform().Position(), blewUp), 1.5f) << "back where it blew up";
    // The outfit is on: its parts, its drones, the golden coat over every mesh, the station away.
    const game::GoldenTankEquipper& outfit = Offer().Equipper();
    EXPECT_FALSE(outfit.Armors().empty());
    EXPECT_FALSE(outfit.Weapons().empty());
    EXPECT_NE(outfit.Spoiler(), nullptr);
    ASSERT_EQ(int(outfit.Drones().size()), outfit.Config()->DronesCount());
    EXPECT_GT(outfit.Drones().size(), 0u);
    std::vector<engine::Ref<engine::Component>> added;
    for (const auto& part : outfit.Armors())
        added.emplace_back(part.Get());
    for (const auto& part : outfit.Weapons())
        added.emplace_back(part.Get());
    for (const auto& drone : outfit.Drones())
        added.emplace_back(drone.Get());
    added.emplace_back(outfit.Spoiler());
    for (const auto& [renderer, slots] : TankLooks())
        for (const engine::Material* slot : slots)
            EXPECT_EQ(slot, outfit.Config()->Material()) << renderer->GetSceneObject().Path() << " is golden";
    EXPECT_FALSE(Tank().Upgrader()->GetSceneObject().ActiveSelf()) << "the upgrade station is away";
    game->RunSeconds(1.2);
    EXPECT_LT(glm::distance(CameraAt(), Tank().GetTransform().Position() + cameraOffset), 3.0f)
        << "the camera shows the tank";
    game::OfferNotification* indicator = Offer().ProgressIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetSceneObject().Name(), "GoldenTankProgress");
    EXPECT_EQ(indicator->GetTransform().Parent(), &game->Scene().Find("Canvas/Offers")->GetTransform())
        << "among the offer buttons";
    engine::Ref<game::OfferNotification> heldIndicator = indicator;
    game->RunSeconds(2.0);
    EXPECT_LT(glm::distance(CameraAt(), Commander().GetTransform().Position() + cameraOffset), 1.0f)
        << "back on the commander after 1.5 s";

    // A loss during the period asks nothing.
    LoseTank();
    game->RunSeconds(0.5);
    EXPECT_FALSE(Offered()) << "no offer during an accepted period";
    EXPECT_EQ(Offer().TankDestroyedCount(), 0);

    // The period ends 30 s after the acceptance: the indicator goes, the tank is on its own values.
    RunUnharmed(30, acceptedAt + 29.9);
    EXPECT_TRUE(Offer().GoldenTankOfferActive()) << "still golden just before 30 s";
    EXPECT_TRUE(heldIndicator) << "its indicator still counting";
    RunUnharmed(1, acceptedAt + 30.1);
    EXPECT_FALSE(Offer().GoldenTankOfferActive()) << "over at 30 s";
    game->RunFrames(1);
    EXPECT_FALSE(heldIndicator) << "its indicator withdrawn";
    EXPECT_TRUE(OnUpgradeValues()) << "the tank's own values at once";
    for (const auto& part : added)
        EXPECT_FALSE(part) << "every part and drone the outfit added is gone";
    EXPECT_EQ(TankLooks(), own) << "every mesh wears the tank's own material again";
    EXPECT_TRUE(Tank().Upgrader()->GetSceneObject().ActiveSelf()) << "the station is back";

    // The next loss asks again, for an ad now; a decline leaves the offer button, whose press offers
    // again, and the ad watched from there grants a second period.
    LoseTank();
    ASSERT_TRUE(game->RunUntil([&] { return Offered(); }, 1)) << "answered again after the period";
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "");
    game->RunFrames(1);
    game::OfferNotification* button = Offer().OfferButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetSceneObject().Name(), "GoldenTankOfferButton");
    EXPECT_FALSE(Offered());
    ASSERT_EQ(game->PressWhenUncovered("GoldenTankOfferButton", 1), "");
    EXPECT_EQ(Offer().OfferButton(), nullptr) << "the pressed button goes at once";
    ASSERT_TRUE(game->RunUntil([&] { return Offered(); }, 1)) << "its press offers again";
    RunUnharmed(2.5); // the readiness poll marks the ad as ready
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Offer().GoldenTankOfferActive(); }, 10)) << "the ad's reward";
    EXPECT_EQ(RewardedShows(), 1);
    EXPECT_EQ(Logged("offer granted: GoldenTank"), 2);
    EXPECT_NE(Offer().ProgressIndicator(), nullptr);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(GoldenTank, DeclinesLeaveTheButtonAtTheFirstLossAndMakeItPulseAfterTheBossHookDoesTheSame) {
    Play("golden-declines", false);
    game::GoldenTankOffer& offer = Offer();
    LoseTank();
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "");
    game->RunFrames(1);
    engine::Ref<game::OfferNotification> first = offer.OfferButton();
    ASSERT_TRUE(first) << "the first decline leaves the button";
    EXPECT_FALSE(Pulsing(*first));

    LoseTank();
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "");
    game->RunFrames(1);
    EXPECT_EQ(offer.OfferButton(), first.Get()) << "one button at a time";
    EXPECT_TRUE(Pulsing(*first)) << "the second decline makes it pulse";

    // The button's countdown of 60 s withdraws it; the count stays.
    RunUnharmed(60);
    EXPECT_FALSE(first) << "timed out";
    EXPECT_EQ(offer.OfferButton(), nullptr);
    EXPECT_EQ(offer.TankDestroyedCount(), 2);

    // The boss hook: the tank's move toward a red robot tank applies the rule with the count.
    engine::SceneObject& bossLike = engine::Instantiate(game->Content().Template("units/RedTank"),
                                                        Vector3(0, -200, 0), engine::math::Identity());
    Tank().ShowBossOffer(Commander().GetSceneObject());
    EXPECT_EQ(offer.OfferButton(), nullptr) << "a target that is no enemy tank offers nothing";
    Tank().ShowBossOffer(bossLike);
    engine::Destroy(bossLike);
    game->RunFrames(1);
    engine::Ref<game::OfferNotification> second = offer.OfferButton();
    ASSERT_TRUE(second) << "a new button, the count above the threshold";
    EXPECT_TRUE(Pulsing(*second));

    // A third decline keeps that one and the count rises.
    LoseTank();
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "");
    game->RunFrames(1);
    EXPECT_EQ(offer.OfferButton(), second.Get());
    EXPECT_EQ(offer.TankDestroyedCount(), 3);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(GoldenTank, ADeveloperStartedPeriodStillAsksAtALossAndTheTankShotOutlivesTheTank) {
    Play("golden-developer", false);
    game::GoldenTankOffer& offer = Offer();
    game->RunSeconds(3);
    const Vector3 cameraOffset = CameraAt() - Commander().GetTransform().Position();
    Tank().ChangeDeathPositionUntilCheat();
    const Vector3 here = Tank().DeathPosition;
    offer.CreateGoldenTank();
    ASSERT_TRUE(offer.GoldenTankOfferActive());
    EXPECT_LT(glm::distance(Tank().GetTransform().Position(), here), 0.5f);
    game::OfferNotification* indicator = offer.ProgressIndicator();
    ASSERT_NE(indicator, nullptr);
    offer.CreateGoldenTank();
    EXPECT_EQ(offer.ProgressIndicator(), indicator) << "one period at a time";
    EXPECT_EQ(engine::Prefs::HasKey(game::GoldenTankOffer::GoldenTankFirst), false)
        << "no acceptance, no flag";

    // Blown up within the tank shot: the pop-up asks (the period was not accepted), and the camera
    // goes back to the commander on time, though the tank it showed went.
    game->RunSeconds(0.5);
    LoseTank();
    ASSERT_TRUE(game->RunUntil([&] { return Offered(); }, 1)) << "a developer period leaves losses asked";
    EXPECT_EQ(offer.TankDestroyedCount(), 1);
    game->RunSeconds(2.0);
    EXPECT_LT(glm::distance(CameraAt(), Commander().GetTransform().Position() + cameraOffset), 1.0f)
        << "the camera is back on the commander";

    // Accepted during the period: the count and the flag change, nothing else.
    ASSERT_EQ(game->Click("RewardWatchButton"), ""); // still free
    game->RunFrames(1);
    EXPECT_EQ(engine::Prefs::GetInt(game::GoldenTankOffer::GoldenTankFirst, 0), 1);
    EXPECT_EQ(offer.TankDestroyedCount(), 0);
    EXPECT_EQ(offer.ProgressIndicator(), indicator) << "the running period goes on";
    EXPECT_FALSE(offer.CanShowOffer());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

namespace {
struct FirstUseCase {
    const char* Name;
    int Stored; // "GoldenTankFirst" before, -1: absent
    bool Free;
};
void PrintTo(const FirstUseCase& c, std::ostream* os) {
    *os << c.Name;
}
class GoldenTankFirstUse : public GoldenTank, public ::testing::WithParamInterface<FirstUseCase> {};
} // namespace

// Free exactly when the key is absent or 0; every acceptance writes 1.
TEST_P(GoldenTankFirstUse, FreeExactlyWhenTheKeyIsAbsentOrZero) {
    const FirstUseCase& c = GetParam();
    Play(std::string("golden-first-use-") + c.Name, true, c.Stored);
    LoseTank();
    ASSERT_TRUE(game->RunUntil([&] { return Offered(); }, 1));
    RunUnharmed(2.5); // the readiness poll marks the ad as ready
    ASSERT_EQ(game->Click("RewardWatchButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Offer().GoldenTankOfferActive(); }, 10));
    EXPECT_EQ(RewardedShows(), c.Free ? 0 : 1);
    EXPECT_EQ(engine::Prefs::GetInt(game::GoldenTankOffer::GoldenTankFirst, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, GoldenTankFirstUse,
                         ::testing::Values(FirstUseCase{"absent", -1, true}, FirstUseCase{"zero", 0, true},
                                           FirstUseCase{"one", 1, false}, FirstUseCase{"seven", 7, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The offer authored without a part it needs fails the scene's load naming the file and the field.
TEST(GoldenTankContent, AnOfferWithoutAPartItNeedsFailsTheLoadNamingTheField) {
    for (const char* field : {"_popUpContent", "_tankOfferNotification", "_progressNotification",
                              "_offerNotificationManager", "_tank", "_commander", "_camera"}) {
        SCOPED_TRACE(field);
        testing_support::ContentCopy content(std::string("golden-missing") + field);
        content.Edit("scenes/Main.json", [&](nlohmann::json& file) {
            nlohmann::json& offer = testing_support::ContentCopy::Component(
                testing_support::ContentCopy::Object(file, "GoldenTankOffer"), "GoldenTankOffer");
            ASSERT_EQ(offer.erase(field), 1u);
        });
        engine::AppOptions options;
        options.ContentDir = content.Dir();
        GameHarness game(FreshDataDir(std::string("golden-missing") + field), options);
        try {
            game.Load();
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(e.File().find("scenes/Main.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string(field) + ": the field is not set"),
                      std::string::npos)
                << e.what();
        }
    }
}

// Switched off, the offer hears neither a loss nor a pending answer nor its buttons; switched on
// again, it listens to the tank and to the buttons it still has on screen.
TEST_F(GoldenTank, AnOfferSwitchedOffHearsNothingAndSwitchedOnAgainListensToItsButtons) {
    Play("golden-switched", false);
    game::GoldenTankOffer& offer = Offer();
    engine::SceneObject& object = offer.GetSceneObject();
    LoseTank();
    ASSERT_TRUE(game->RunUntil([&] { return Offered(); }, 1));
    object.SetActive(false);
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "");
    game->RunFrames(1);
    EXPECT_EQ(offer.OfferButton(), nullptr) << "the answer came after the offer went off";
    LoseTank();
    EXPECT_FALSE(game->RunUntil([&] { return Offered(); }, 1)) << "a loss while off asks nothing";
    EXPECT_EQ(offer.TankDestroyedCount(), 1);

    // Its offer button and its period indicator while it is off, then on again.
    object.SetActive(true);
    LoseTank();
    ASSERT_EQ(testing_support::DeclineGoldenTank(*game), "");
    game->RunFrames(1);
    ASSERT_NE(offer.OfferButton(), nullptr);
    engine::Ref<game::OfferNotification> button = offer.OfferButton();
    object.SetActive(false);
    ASSERT_EQ(game->PressWhenUncovered("GoldenTankOfferButton", 1), "");
    game->RunFrames(1);
    EXPECT_FALSE(Offered()) << "a press while off offers nothing";
    RunUnharmed(61);
    EXPECT_TRUE(button) << "nor does its time-out withdraw it";
    object.SetActive(true);
    ASSERT_EQ(game->PressWhenUncovered("GoldenTankOfferButton", 1), "");
    EXPECT_TRUE(game->RunUntil([&] { return Offered(); }, 1)) << "on again, its press offers";
    ASSERT_EQ(game->Click("RewardWatchButton"), ""); // free: the game's first acceptance
    game->RunFrames(1);
    EXPECT_EQ(Logged("offer granted: GoldenTank"), 1) << "one answer, heard once";
    ASSERT_TRUE(offer.GoldenTankOfferActive());
    object.SetActive(false);
    object.SetActive(true);
    RunUnharmed(31, engine::Time::GameTime() + 30);
    EXPECT_FALSE(offer.GoldenTankOfferActive()) << "its indicator's time-out still ends the period";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}
