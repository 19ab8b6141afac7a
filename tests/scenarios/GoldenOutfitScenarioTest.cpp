// The golden outfit on the real tank of the game's scene, headless. A holder of the test's own
// stands in for the outfit's owner: its equipper is read from a scene file next to Main.json (its
// configuration the game's asset, its tank the scene's tank) and its load check runs as the
// owner's does, so the equipper is wired exactly as the game wires it. The tests put the outfit
// on and take it off and read the tank, its model's attachment points, its upgrade station, the
// drones and every mesh's materials.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/GoldenTankConfig.h"
#include "game/economy/GoldenTankEquipper.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/economy/TankUpgrader.h"
#include "game/ui/offers/AirStrikeOfferConfig.h"
#include "game/ui/offers/NukeRocket.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/PatrolPoint.h"
#include "game/units/TankAttack.h"
#include "game/units/TankWeapon.h"
#include "game/units/Weapon.h"
#include "tests/game/SceneFiles.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::GameHarness;

namespace {

// The outfit's owner for these tests: the equipper a field of it, checked when its file has
// loaded. `_checked` false leaves the check out, for the one test of what the equipper itself
// does with a configuration the check refuses.
class GoldenOutfitOwner : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GoldenOutfitOwner>& t) {
        t.Field("_equipper", &GoldenOutfitOwner::Equipper)
            .Field("_checked", &GoldenOutfitOwner::_checked)
            .OnLoaded(&GoldenOutfitOwner::CheckLoaded);
    }
    game::GoldenTankEquipper Equipper;

private:
    void CheckLoaded() {
        if (_checked) Equipper.CheckLoaded("_equipper");
    }
    bool _checked = true;
};

constexpr const char* Hull = "BlueArmyTank/Model/Body/BaseContainer";
constexpr const char* Turret = "BlueArmyTank/Model/Body/Tower/TowerContainer";
// Plates at armor level 9 (the third one in the model: its skirts and roof), the machine gun and
// the flamethrower at attack level 6, the pipes and the turbine at speed level 6.
constexpr const char* Upgraded = R"({"ArmorLevel":9,"AttackLevel":6,"SpeedLevel":6})";

using Names = std::vector<std::string>;
using Edit = std::function<void(nlohmann::json&)>;

// Writes the game's golden configuration, changed by `edit`, as the asset config/<name> of `copy`
// beside the game's own, which the scene's offer keeps using.
void WriteConfig(const testing_support::ContentCopy& copy, const std::string& name, const Edit& edit) {
    const std::filesystem::path config = std::filesystem::path(copy.Dir()) / "assets/config";
    std::filesystem::copy_file(config / "GoldenTankConfig.json", config / (name + ".json"),
                               std::filesystem::copy_options::overwrite_existing);
    copy.Edit("assets/config/" + name + ".json", edit);
}
using Looks = std::map<const engine::MeshRenderer*, std::vector<engine::Material*>>;

class GoldenOutfit : public ::testing::Test {
protected:
    // The game at its start screen (the tank idle at its start, its upgrade record replayed),
    // from the game's content or `copy`, with the upgrade record `record` (none: level 0).
    void Start(const char* record = nullptr, const testing_support::ContentCopy* copy = nullptr) {
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        if (copy) options.ContentDir = copy->Dir();
        game = std::make_unique<GameHarness>(
            record ? testing_support::FreshDataDirWith("golden", "TankUpgrades", record)
                   : testing_support::FreshDataDir("golden"),
            options);
        game->Registry().RegisterComponent<GoldenOutfitOwner>();
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    }
    // The owner's scene file: its equipper's fields as `equipper` has them.
    static std::string OwnerJson(const std::string& equipper, bool checked = true) {
        return R"({"objects": [{"name": "GoldenOutfit", "components": [{"type": "GoldenOutfitOwner", )"
               R"("_checked": )" +
               std::string(checked ? "true" : "false") + R"(, "_equipper": {)" + equipper + "}}]}]}";
    }
    static std::string Wired(const std::string& config = "config/GoldenTankConfig") {
        return R"("_config": {"asset": ")" + config +
               R"("}, "_tank": {"ref": "BlueArmyTank", "component": "BlueArmyTank"})";
    }
    // Loads the owner beside the scene; its equipper.
    game::GoldenTankEquipper& Owner(const std::string& config = "config/GoldenTankConfig",
                                    bool checked = true) {
        files.Load(game->Content(), game->Scene(), OwnerJson(Wired(config), checked));
        return game->Scene().FindByName("GoldenOutfit")->GetComponent<GoldenOutfitOwner>()->Equipper;
    }

    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::ITankSkin& Skin() { return *Tank().Skin(); }
    game::TankUpgrader& Station() { return *Tank().Upgrader(); }
    game::Weapon& MainGun() { return *Tank().Attack().CurrentWeapon(); }
    engine::Material* Golden() { return &game->Content().LoadAsset<engine::Material>("materials/Golden"); }
    engine::SceneObject& Find(const std::string& path) { return *game->Scene().Find(path); }
    Names Under(const std::string& container) {
        Names names;
        for (const engine::Transform* part : Find(container).GetTransform().Children())
            names.push_back(part->GetSceneObject().Name());
        return names;
    }
    std::vector<game::BlueArmyDrone*> Drones() {
        return game->Scene().FindObjectsOfType<game::BlueArmyDrone>();
    }
    // What every mesh of the tank wears now, slot by slot.
    Looks TankLooks() {
        Looks looks;
        for (const engine::MeshRenderer* renderer :
             Find("BlueArmyTank").GetComponentsInChildren<engine::MeshRenderer>(true)) {
            std::vector<engine::Material*>& slots = looks[renderer];
            for (const auto& material : renderer->Materials())
                slots.push_back(material.Get());
        }
        return looks;
    }
    // The meshes of `object` that do not wear only `material`.
    static Names NotWearing(engine::SceneObject& object, const engine::Material* material) {
        Names names;
        for (const engine::MeshRenderer* renderer :
             object.GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& slot : renderer->Materials())
                if (slot.Get() != material) {
                    names.push_back(renderer->GetSceneObject().Name());
                    break;
                }
        return names;
    }
    bool AllPatrolPointsFree() {
        for (const game::PatrolPoint* point : game->Scene().FindObjectsOfType<game::PatrolPoint>())
            if (!point->IsFree) return false;
        return true;
    }

    std::unique_ptr<GameHarness> game;
    testing_support::SceneFiles files{"golden-outfit"};
};

// --- Equip ----------------------------------------------------------------------------------------

TEST_F(GoldenOutfit, EquipMountsPlatesWeaponsSpeedPartsAndDronesInOrderThenGildsTheTankAndHidesItsStation) {
    Start();
    game::GoldenTankEquipper& outfit = Owner();
    ASSERT_EQ(Under(Hull), Names{});
    ASSERT_EQ(Under(Turret), Names{});
    ASSERT_TRUE(Drones().empty());
    Tank().DeathPosition = {3, 0, 40};

    outfit.Equip();

    // Plates first, then weapons (both turret-borne sets in order), then spoiler, caterpillar and,
    // after the drones, the turbine.
    EXPECT_EQ(Under(Hull), (Names{"ArmorPlate0", "Spoiler", "Caterpillar", "SpeedPart1"}));
    EXPECT_EQ(Under(Turret), (Names{"ArmorPlate1", "MachineGun", "Flamethrower", "Turret", "Mortar"}));
    EXPECT_EQ(outfit.Armors().size(), 2u);
    EXPECT_EQ(outfit.Weapons().size(), 4u);
    EXPECT_EQ(Skin().Armors().size(), 2u);
    EXPECT_EQ(Skin().Weapons().size(), 4u);
    ASSERT_TRUE(outfit.Spoiler() && outfit.Caterpillar() && outfit.Turbine());
    EXPECT_EQ(outfit.Turbine()->GetSceneObject().Name(), "SpeedPart1");
    ASSERT_EQ(Drones().size(), 2u);
    ASSERT_EQ(outfit.Drones().size(), 2u);
    for (game::BlueArmyDrone* drone : Drones()) {
        EXPECT_EQ(drone->GetTransform().Position(), engine::Vector3(3, 0, 40)) << "at the tank's death place";
        EXPECT_EQ(drone->GetTransform().Parent(), nullptr);
        // Its material changer's meshes: the body and the dome (rotors and gun keep their metal).
        for (const char* mesh : {"Body", "Dome"})
            EXPECT_EQ(NotWearing(drone->GetTransform().Find(mesh)->GetSceneObject(), Golden()), Names{})
                << mesh;
    }
    EXPECT_EQ(NotWearing(Find("BlueArmyTank/Model"), Golden()), Names{})
        << "every mesh, the new parts included";
    EXPECT_EQ(Tank().Movement().Speed(), 650.0f);
    EXPECT_EQ(Tank().Health().DamageResistence(), 12.0f);
    EXPECT_EQ(MainGun().CurrentDamageValue(), 150);
    EXPECT_FALSE(Station().GetSceneObject().ActiveSelf()) << "the station hidden for the period";
    EXPECT_TRUE(outfit.Equipped());
}

TEST_F(GoldenOutfit, TheGoldenValuesAreAboveTheTopUpgradeLevelAndSetNotScaledUnderABoost) {
    Start(R"({"ArmorLevel":15,"AttackLevel":15,"SpeedLevel":15})");
    game::GoldenTankEquipper& outfit = Owner();
    const game::GoldenTankConfig& config = *outfit.Config();
    EXPECT_GT(config.Speed(), float(Station().SpeedLevel()));
    EXPECT_GT(config.DamageValue(), Station().Damage());
    EXPECT_GT(config.DamageResistence(), Station().HealthResistance());

    Tank().AddMainGunBoost(2);
    outfit.Equip();
    EXPECT_EQ(MainGun().CurrentDamageValue(), 300) << "a running boost rides on the golden gun at once";
    // What the tank does at every drive step of the period: the golden values, then its boosts.
    for (int step = 0; step < 3; ++step) {
        outfit.SetGoldenTankAttributes();
        Tank().BoostMainGun();
    }
    EXPECT_EQ(MainGun().CurrentDamageValue(), 300) << "never compounded";
    Tank().RemoveMainGunBoost(2);
    outfit.SetGoldenTankAttributes();
    EXPECT_EQ(MainGun().CurrentDamageValue(), 150);
}

// --- Membership of what the tank already wears ------------------------------------------------------

TEST_F(GoldenOutfit, APartAnUpgradeCreatedIsMountedASecondTimeForThePeriodAndTheUpgradesPartsStay) {
    Start(Upgraded);
    game::GoldenTankEquipper& outfit = Owner();
    const Names hull = Under(Hull), turret = Under(Turret);
    ASSERT_EQ(hull, (Names{"ArmorPlate0", "SpeedPart0", "SpeedPart1"}));
    ASSERT_EQ(turret, (Names{"ArmorPlate1", "MachineGun", "Flamethrower"}));
    const std::vector<game::TankArmorSkin*> armors = Skin().Armors();
    const std::vector<game::TankWeapon*> weapons = Skin().Weapons();

    outfit.Equip();
    EXPECT_EQ(Under(Hull), (Names{"ArmorPlate0", "SpeedPart0", "SpeedPart1", "ArmorPlate0", "Spoiler",
                                  "Caterpillar", "SpeedPart1"}));
    EXPECT_EQ(Under(Turret), (Names{"ArmorPlate1", "MachineGun", "Flamethrower", "ArmorPlate1", "MachineGun",
                                    "Flamethrower", "Turret", "Mortar"}));
    EXPECT_EQ(Skin().Armors().size(), armors.size() + 2);

    outfit.ReturnToDefault();
    game->RunFrames(1);
    EXPECT_EQ(Under(Hull), hull);
    EXPECT_EQ(Under(Turret), turret);
    EXPECT_EQ(Skin().Armors(), armors) << "the upgrade's own plates, the in-model one among them";
    EXPECT_EQ(Skin().Weapons(), weapons);
    for (const char* piece : {"ArmorSkirtLeft", "ArmorSkirtRight", "Tower/RoofArmor"})
        EXPECT_TRUE(Find(std::string("BlueArmyTank/Model/Body/") + piece).ActiveInHierarchy()) << piece;
}

TEST_F(GoldenOutfit, AnInModelPlateTheTankAlreadyWearsIsNeitherMountedAgainNorTakenOff) {
    // The load check refuses such a configuration; the equipper's own rule still leaves the plate
    // alone (a second mount of an in-model part would hide its pieces).
    testing_support::ContentCopy copy("golden-in-model");
    WriteConfig(copy, "GoldenInModel", [](nlohmann::json& config) {
        config["_armors"].push_back({{"template", "tank/ArmorPlate2"}, {"component", "TankArmorSkin"}});
    });
    Start(Upgraded, &copy);
    game::GoldenTankEquipper& outfit = Owner("config/GoldenInModel", false);
    const size_t before = Skin().Armors().size();

    outfit.Equip();
    EXPECT_EQ(outfit.Armors().size(), 2u) << "plates 0 and 1 only";
    EXPECT_EQ(Skin().Armors().size(), before + 2);
    for (const char* piece : {"ArmorSkirtLeft", "ArmorSkirtRight", "Tower/RoofArmor"})
        EXPECT_TRUE(Find(std::string("BlueArmyTank/Model/Body/") + piece).ActiveInHierarchy()) << piece;
    outfit.ReturnToDefault();
    game->RunFrames(1);
    for (const char* piece : {"ArmorSkirtLeft", "ArmorSkirtRight", "Tower/RoofArmor"})
        EXPECT_TRUE(Find(std::string("BlueArmyTank/Model/Body/") + piece).ActiveInHierarchy()) << piece;
}

// --- ReturnToDefault ------------------------------------------------------------------------------

TEST_F(GoldenOutfit, ReturnToDefaultTakesEverythingOffAndPutsTheUpgradeValuesBackAtOnce) {
    Start(Upgraded);
    game::GoldenTankEquipper& outfit = Owner();
    const Names hull = Under(Hull), turret = Under(Turret);
    const Looks own = TankLooks();
    game::Weapon* mainGun = &MainGun();
    Tank().AddMainGunBoost(2);

    outfit.Equip();
    // The period's drive steps: what the tank had a step before is golden by now.
    for (int step = 0; step < 3; ++step)
        outfit.SetGoldenTankAttributes();
    game->RunFrames(30); // the drones take patrol points
    ASSERT_FALSE(AllPatrolPointsFree());

    outfit.ReturnToDefault();
    EXPECT_TRUE(AllPatrolPointsFree()) << "freed at once, before the drones go";
    EXPECT_EQ(Tank().Movement().Speed(), float(Station().SpeedLevel()));
    EXPECT_EQ(Tank().Health().DamageResistence(), float(Station().HealthResistance()));
    EXPECT_EQ(Tank().AttackZone().Range(), float(Station().Range()));
    EXPECT_EQ(Station().SpeedLevel(), 480);
    EXPECT_EQ(&MainGun(), mainGun) << "the same main gun";
    EXPECT_EQ(MainGun().CurrentDamageValue(), 2 * Station().Damage())
        << "the upgrade's damage under the boost";
    EXPECT_TRUE(Station().GetSceneObject().ActiveSelf());
    EXPECT_FALSE(outfit.Equipped());
    EXPECT_TRUE(outfit.Armors().empty() && outfit.Weapons().empty() && outfit.Drones().empty());
    EXPECT_FALSE(outfit.Spoiler() || outfit.Caterpillar() || outfit.Turbine());

    game->RunFrames(1);
    EXPECT_EQ(Under(Hull), hull);
    EXPECT_EQ(Under(Turret), turret);
    EXPECT_TRUE(Drones().empty());
    EXPECT_EQ(TankLooks(), own) << "every mesh in the materials it wore before the period";
}

TEST_F(GoldenOutfit, ASecondPeriodMountsTheSameOutfitAgainAndTakesItOffAgain) {
    Start(Upgraded);
    game::GoldenTankEquipper& outfit = Owner();
    const Names hull = Under(Hull), turret = Under(Turret);
    const Looks own = TankLooks();
    outfit.Equip();
    const Names goldenHull = Under(Hull), goldenTurret = Under(Turret);
    outfit.ReturnToDefault();
    game->RunFrames(2);

    outfit.Equip();
    EXPECT_EQ(Under(Hull), goldenHull);
    EXPECT_EQ(Under(Turret), goldenTurret);
    EXPECT_EQ(Drones().size(), 2u);
    EXPECT_EQ(NotWearing(Find("BlueArmyTank/Model"), Golden()), Names{});
    outfit.ReturnToDefault();
    game->RunFrames(1);
    EXPECT_EQ(Under(Hull), hull);
    EXPECT_EQ(Under(Turret), turret);
    EXPECT_TRUE(Drones().empty());
    EXPECT_EQ(TankLooks(), own);
    EXPECT_TRUE(Station().GetSceneObject().ActiveSelf());
}

TEST_F(GoldenOutfit, ASecondEquipWithinAPeriodAndAnEndOutsideOneDoNothing) {
    Start();
    game::GoldenTankEquipper& outfit = Owner();
    outfit.ReturnToDefault();
    EXPECT_TRUE(Station().GetSceneObject().ActiveSelf());
    outfit.Equip();
    outfit.Equip();
    EXPECT_EQ(Drones().size(), 2u);
    EXPECT_EQ(Under(Turret).size(), 5u);
    outfit.ReturnToDefault();
    game->RunFrames(1);
    EXPECT_TRUE(Drones().empty());
    EXPECT_TRUE(Station().GetSceneObject().ActiveSelf()) << "one Hide, one Show";
}

TEST_F(GoldenOutfit, WithNoDronesNoneIsMadeAndTheEndStillFreesThePatrolPoints) {
    testing_support::ContentCopy copy("golden-no-drones");
    WriteConfig(copy, "GoldenNoDrones", [](nlohmann::json& config) { config["_dronesCount"] = 0; });
    Start(R"({"ArmorLevel":0,"AttackLevel":9,"SpeedLevel":0})", &copy);
    game::GoldenTankEquipper& outfit = Owner("config/GoldenNoDrones");
    game->RunFrames(30); // the attack line's own drone takes a patrol point
    ASSERT_EQ(Drones().size(), 1u);
    ASSERT_FALSE(AllPatrolPointsFree());

    outfit.Equip();
    EXPECT_EQ(Drones().size(), 1u);
    EXPECT_TRUE(outfit.Drones().empty());
    outfit.ReturnToDefault();
    EXPECT_TRUE(AllPatrolPointsFree());
    game->RunFrames(1);
    EXPECT_EQ(Drones().size(), 1u) << "the upgrade's drone stays";
}

// --- The upgrade station's Hide and Show nest --------------------------------------------------------

TEST_F(GoldenOutfit, AnAirStrikeDuringThePeriodKeepsTheStationAwayUntilBothHaveEnded) {
    engine::AppOptions options;
    game = std::make_unique<GameHarness>(
        testing_support::FreshDataDirWith(
            "golden-strike", "Commander",
            R"({"TokensInStorage": 20, "Upgrades": {"ArmorLevel": 0, "AttackLevel": 0, "SpeedLevel": 0}})"),
        options);
    game->Registry().RegisterComponent<GoldenOutfitOwner>();
    ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    game::GoldenTankEquipper& outfit = Owner();
    outfit.Equip();
    ASSERT_FALSE(Station().GetSceneObject().ActiveSelf());

    // The strike's offer comes at any health; bought for the 20 tokens carried.
    game->Content().LoadAsset<game::AirStrikeOfferConfig>("config/AirStrikeOfferConfig").MinHealthToShow =
        1000;
    ASSERT_TRUE(
        game->RunUntil([&] { return game->Scene().FindByName("AirStrikeOfferButton") != nullptr; }, 12));
    ASSERT_EQ(game->PressWhenUncovered("AirStrikeOfferButton"), "");
    ASSERT_EQ(game->PressWhenUncovered("AirStrikeBuyButton", 3), "");
    ASSERT_TRUE(
        game->RunUntil([&] { return game->Scene().FindObjectOfType<game::NukeRocket>() != nullptr; }, 3));

    outfit.ReturnToDefault();
    EXPECT_FALSE(Station().GetSceneObject().ActiveSelf()) << "the strike's Hide still runs";
    ASSERT_TRUE(game->RunUntil([&] { return Station().GetSceneObject().ActiveSelf(); }, 20))
        << "back once the strike is over";
}

// --- The configuration's checks ------------------------------------------------------------------------

TEST_F(GoldenOutfit, TheGameConfigurationPassesItsChecks) {
    Start();
    game::GoldenTankEquipper& outfit = Owner();
    EXPECT_NO_THROW(outfit.CheckLoaded("_equipper"));
    EXPECT_EQ(outfit.Config()->DronesCount(), 2);
    EXPECT_EQ(outfit.Config()->Material(), Golden());
    const engine::Color gold = Golden()->BaseColor;
    EXPECT_NEAR(gold.R, 0.91f, 0.01f);
    EXPECT_NEAR(gold.G, 0.71f, 0.01f);
    EXPECT_NEAR(gold.B, 0.19f, 0.01f);
}

TEST_F(GoldenOutfit, ABrokenConfigurationOrOwnerIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* Name;
        // Changes a copy of the game's configuration, which the owner then names.
        Edit Change;
        std::string Equipper; // the owner's equipper fields; empty: wired to the configuration
        std::string File;     // "config" for the configuration's file, else the owner's
        std::string Path;
        std::string Reason;
    };
    const auto inModelPlate = [](nlohmann::json& c) {
        c["_armors"].push_back({{"template", "tank/ArmorPlate2"}, {"component", "TankArmorSkin"}});
    };
    const Case cases[] = {
        {"an in-model plate", inModelPlate, "", "config", "_armors[2]", "a part the tank's model holds"},
        {"a drone count without a drone", [](nlohmann::json& c) { c.erase("_drone"); }, "", "config",
         "_drone", "_dronesCount asks for drones"},
        {"no material", [](nlohmann::json& c) { c.erase("_material"); }, "", "config", "_material",
         "is not set"},
        {"a weapon without its model part",
         [](nlohmann::json& c) {
             c["_weapons"][1] = {{"template", "tank/BareGun"}, {"component", "MachineGun"}};
         },
         "", "config", "_weapons[1]", "has no _skin"},
        {"a speed of 0", [](nlohmann::json& c) { c["_speed"] = 0; }, "", "config", "_speed", "out of range"},
        {"a negative drone count", [](nlohmann::json& c) { c["_dronesCount"] = -1; }, "", "config",
         "_dronesCount", "out of range"},
        {"an owner without a configuration", nullptr,
         R"("_tank": {"ref": "BlueArmyTank", "component": "BlueArmyTank"})", "owner",
         "objects[0].components[0]._equipper._config", "is not set"},
        {"an owner without a tank", nullptr, R"("_config": {"asset": "config/GoldenTankConfig"})", "owner",
         "objects[0].components[0]._equipper._tank", "is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testing_support::ContentCopy copy("golden-check");
        // A machine gun whose model part is not named.
        std::filesystem::copy_file(std::filesystem::path(copy.Dir()) / "templates/tank/MachineGun.json",
                                   std::filesystem::path(copy.Dir()) / "templates/tank/BareGun.json");
        copy.Edit("templates/tank/BareGun.json", [](nlohmann::json& gun) {
            testing_support::ContentCopy::Component(gun, "MachineGun").erase("_skin");
        });
        if (c.Change) WriteConfig(copy, "GoldenBroken", c.Change);
        Start(nullptr, &copy);
        const std::string owner = OwnerJson(c.Equipper.empty() ? Wired("config/GoldenBroken") : c.Equipper);
        try {
            files.Load(game->Content(), game->Scene(), owner);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            if (c.File == "config")
                EXPECT_EQ(e.File(), copy.Dir() + "/assets/config/GoldenBroken.json");
            else
                EXPECT_NE(e.File().find(files.Dir().string()), std::string::npos) << e.File();
            EXPECT_EQ(e.JsonPath(), c.Path);
            EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.Reason();
        }
        game.reset();
    }
}

TEST_F(GoldenOutfit, TheGamesOfferRefusesAConfigurationNamingASpeedPartOfTheTanksModelAsTheSceneLoads) {
    // Each speed part of the game's configuration made an in-model part of the tank's skin: the
    // scene's own golden-tank offer runs the check when Main.json loads.
    struct Case {
        const char* Template;
        const char* Field;
    };
    for (const Case& c : {Case{"tank/Spoiler", "_spoiler"}, Case{"tank/Caterpillar", "_caterpillar"},
                          Case{"tank/SpeedPart1", "_turbine"}}) {
        SCOPED_TRACE(c.Field);
        testing_support::ContentCopy copy("golden-in-model-speed");
        copy.Edit("scenes/Main.json", [&](nlohmann::json& scene) {
            nlohmann::json& skin = testing_support::ContentCopy::Component(
                testing_support::ContentCopy::Object(scene, "BlueArmyTank/Model"), "TankSkin");
            skin["_inModelUprades"].push_back(
                {{"UpgradeKey", {{"template", c.Template}, {"component", "TankSpeedSkin"}}},
                 {"UpgradeVisuals", nlohmann::json::array()}});
        });
        engine::AppOptions options;
        options.ContentDir = copy.Dir();
        game = std::make_unique<GameHarness>(testing_support::FreshDataDir("golden"), options);
        try {
            game->Load();
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), copy.Dir() + "/assets/config/GoldenTankConfig.json");
            EXPECT_EQ(e.JsonPath(), c.Field);
        }
        game.reset();
    }
}

} // namespace
