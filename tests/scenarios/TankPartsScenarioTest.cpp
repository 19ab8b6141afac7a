// The upgraded tank in the real game headless, started from the record "TankUpgrades" =
// {"ArmorLevel":9,"AttackLevel":6,"SpeedLevel":6}: the parts of every level passed are mounted at
// start-up in ascending order under their attachment points, the add-on weapons fire by
// themselves and hurt the red army while the shield swallows its shots, and every tank death
// leaves one explosion that goes again, with the parts still on the tank and the scene's objects
// back where they were.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/UpgradableSkin.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Health.h"
#include "game/units/Soldier.h"
#include "game/units/TankAttack.h"
#include "game/units/TankSheild.h"
#include "game/units/TankWeapon.h"
#include "game/world/ObjectDestroyEffect.h"
#include "tests/scenarios/EffectCounts.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::GameHarness;

namespace {

constexpr const char* Record = R"({"ArmorLevel":9,"AttackLevel":6,"SpeedLevel":6})";
// Scene paths of the two containers the grown parts hang under. Renaming or moving a node in the
// tank model means changing these too, since the lookups go by path.
constexpr const char* Hull = "BlueArmyTank/Model/Body/BaseContainer";
constexpr const char* Turret = "BlueArmyTank/Model/Body/Tower/TowerContainer";

struct TankParts : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // The record has to be in the data directory before the harness is built on it. Both helpers
    // answer with an error text, where empty means success, and a failed assertion here keeps the
    // test body from running.
    void SetUp() override {
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        game = std::make_unique<GameHarness>(
            testing_support::FreshDataDirWith("tank-parts", "TankUpgrades", Record), options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
    }
    game::BlueArmyTank& Tank() { return game->Resolve<game::BlueArmyTank>(); }
    game::ITankSkin& Skin() { return *Tank().Skin(); }
    engine::SceneObject& Find(const std::string& path) { return *game->Scene().Find(path); }
    // Lists direct children in sibling order and does not descend into the parts, so comparing the
    // result with a vector checks the order and the number of parts as well as their names.
    std::vector<std::string> Under(const std::string& container) {
        std::vector<std::string> names;
        for (const engine::Transform* part : Find(container).GetTransform().Children())
            names.push_back(part->GetSceneObject().Name());
        return names;
    }
    // Whole lists are compared, so a missing, doubled, foreign or swapped part fails. The skirts
    // and the roof armour sit elsewhere under the body and are checked for being active, which an
    // inactive parent also breaks.
    void ExpectMounted() {
        EXPECT_EQ(Under(Hull), (std::vector<std::string>{"ArmorPlate0", "SpeedPart0", "SpeedPart1"}));
        EXPECT_EQ(Under(Turret), (std::vector<std::string>{"ArmorPlate1", "MachineGun", "Flamethrower"}));
        for (const char* piece : {"ArmorSkirtLeft", "ArmorSkirtRight", "Tower/RoofArmor"})
            EXPECT_TRUE(Find(std::string("BlueArmyTank/Model/Body/") + piece).ActiveInHierarchy()) << piece;
    }
    // The damage each hit on a red soldier of the current segment carried, as it lands.
    void RecordHitsOnTheRedArmy() {
        // Subscribes to the soldiers found at the moment of the call, so it has to come before the
        // frames whose hits matter. The damage is cut to an int to be comparable with the weapons'
        // int damage values: 12.5 is kept as 12.
        for (game::Soldier* soldier : game->Scene().FindObjectsOfType<game::Soldier>()) {
            game::Health* health = &soldier->Health();
            _tokens.push_back(
                {health, health->Damaged.Subscribe([this](float value) { _hits.insert(int(value)); })});
        }
    }
    void TearDown() override {
        for (auto& [health, token] : _tokens)
            health->Damaged.Unsubscribe(token);
    }

    // The handlers write here through the captured fixture. Members die in reverse order, so this
    // set is gone before the game is, which is why the handlers are unsubscribed in TearDown.
    std::multiset<int> _hits;
    std::vector<std::pair<game::Health*, engine::EventToken>> _tokens;
};

TEST_F(TankParts, TheReplayMountsThePartsOfEveryPassedLevelInOrderUnderTheirAttachmentPoints) {
    ExpectMounted();
    // Three armours are listed while ExpectMounted sees two plates, one under each container. The
    // size is asserted first because the next check indexes the third entry.
    ASSERT_EQ(Skin().Armors().size(), 3u);
    EXPECT_EQ(Skin().Armors()[2]->GetTransform().Parent(), nullptr)
        << "level 9's plate is in the model: its template is listed";
    ASSERT_EQ(Skin().Weapons().size(), 2u);
    EXPECT_EQ(Skin().Weapons()[0]->GetSceneObject().Name(), "MachineGun");
    EXPECT_EQ(Skin().Weapons()[1]->GetSceneObject().Name(), "Flamethrower");
    for (const engine::Transform* part : Find(Turret).GetTransform().Children()) {
        const auto* grown = part->GetSceneObject().GetComponentInChildren<game::UpgradableSkin>();
        ASSERT_NE(grown, nullptr);
        // An exact comparison: the growth has to end on the full scale itself, not just near it.
        EXPECT_EQ(grown->GetTransform().LocalScale(), grown->FullScale()) << "grown in during the drive-in";
    }
    EXPECT_EQ(Tank().Attack().CurrentWeapon(),
              Find("BlueArmyTank/Model/Body/Tower/MainGun").GetComponent<game::TankWeapon>())
        << "the add-on weapons are not the turret's";
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(TankParts, TheSpeedPartsSmokeAndBlowWhileTheTankDrives) {
    auto playing = [&](const std::string& part) {
        return Find(std::string(Hull) + "/" + part).GetComponent<engine::ParticleSystem>()->IsPlaying();
    };
    // Both effects have to play in the same frame. The right pipe is then checked without running
    // further, so it has to smoke together with the left one.
    ASSERT_TRUE(
        game->RunUntil([&] { return playing("SpeedPart0/SmokeLeft") && playing("SpeedPart1/Wind"); }, 20))
        << "the pipes smoke and the turbine blows while the tank moves";
    EXPECT_TRUE(playing("SpeedPart0/SmokeRight"));
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(TankParts, TheAddOnWeaponsFireByThemselvesAndHurtTheRedArmyWhileTheShieldSwallowsItsShots) {
    RecordHitsOnTheRedArmy();
    const int gun = Skin().Weapons()[0]->CurrentDamageValue();
    const int flame = Skin().Weapons()[1]->CurrentDamageValue();
    // A recorded hit carries nothing but its amount, so the two weapons can be told apart only if
    // their damage differs.
    ASSERT_NE(gun, flame);
    auto* shield = Find("BlueArmyTank/Shield").GetComponent<game::TankSheild>();
    const float full = Tank().Health().CurrentHealthPoints();
    ASSERT_TRUE(game->RunUntil([&] { return _hits.contains(gun) && _hits.contains(flame); }, 40))
        << "hits of the machine gun and of the flamethrower on red soldiers";
    ASSERT_TRUE(game->RunUntil([&] { return shield->HitsCount() > 0; }, 40))
        << "the squads' shots meet the shield";
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), full)
        << "nothing reached the hull while it was up";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(TankParts, EveryDeathLeavesOneExplosionThePartsStayAndTheSceneComesBackToItsObjects) {
    for (game::Soldier* soldier : game->Scene().FindObjectsOfType<game::Soldier>())
        if (soldier->IsAlive()) soldier->Damage(1e6f);
    // The vehicles and towers too, so their explosions are not counted with the tank's.
    for (game::ObjectDestroyEffect* wreck : testing_support::CurrentSegment(*game)
                                                .GetSceneObject()
                                                .GetComponentsInChildren<game::ObjectDestroyEffect>())
        wreck->GetSceneObject().GetComponent<game::Health>()->Damage(1e6f);
    game->RunSeconds(4.5); // the bodies sink and go, the wrecks stop burning
    // Counted after the wait on purpose: bodies still lying here would be in this number but not
    // in the final one, and the comparison after the deaths would fail.
    const int before = testing_support::OwnObjects(*game);
    for (int death = 0; death < 3; ++death) {
        // A hundred times the maximum kills in one blow whatever health is left. Later rounds need
        // the tank alive again by the time the loop returns here.
        Tank().Health().Damage(Tank().Health().MaxHealthPoints() * 100);
        game->RunSeconds(0.55);
        ASSERT_EQ(testing_support::LyingExplosions(*game), 1) << "death " << death;
        // Together with the 0.55 s above this makes 4.65 s since the blow. An explosion that began
        // as late as 0.55 s and lasts 4 s is gone at 4.55 s, which leaves 0.1 s to spare.
        game->RunSeconds(4.1);
        EXPECT_EQ(testing_support::LyingExplosions(*game), 0) << "gone 4 s after it blew up";
        ExpectMounted();
    }
    EXPECT_EQ(testing_support::OwnObjects(*game), before) << "nothing the deaths left behind stays";
    EXPECT_EQ(Skin().Weapons().size(), 2u);
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

} // namespace
