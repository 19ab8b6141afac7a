// The boss of the last segment and its loot on the real scene, headless, driven like a player:
// which card the boss carries at each game level, the tank destroying it, the loot outliving it
// on its segment, the shower of tokens (zone off while they fly, the chases 0.1 s apart, once per
// boss) and the skin card the commander picks up (owned, not worn; one flight into the camera,
// then gone).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/economy/BossDeadEffect.h"
#include "game/economy/BossSkinDropper.h"
#include "game/economy/BossTokensDropper.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/SkinCard.h"
#include "game/economy/SkinCardContent.h"
#include "game/economy/SkinCardView.h"
#include "game/economy/SkinKeys.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/units/Health.h"
#include "game/units/ICommander.h"
#include "game/units/RedArmySquad.h"
#include "game/units/RedArmyTank.h"
#include "game/world/GameEnvironment.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

const std::string SegmentPath = "EnvironmentSpawner/Segment2";
const std::string BossPath = SegmentPath + "/RedArmy/Squad2/BossTank0";
const std::string LootPath = SegmentPath + "/BossDeadEffect";

struct BossLoot : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    // A game whose saved records hold the last segment (the boss's) and the level number `level`,
    // up to its start screen.
    void Boot(const std::string& name, int level) {
        const std::string dir = FreshDataDir(name);
        engine::Prefs::Open(dir);
        engine::Prefs::SetString("EnvironmentData", R"({"Id":2})");
        engine::Prefs::SetInt("LevelKey", level);
        engine::Prefs::Close();
        engine::AppOptions options;
        options.AdsProfile = "nofill";
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    }
    engine::SceneObject* Find(const std::string& path) { return game->Scene().Find(path); }
    game::RedArmyTank* Boss() {
        engine::SceneObject* boss = Find(BossPath);
        return boss ? boss->GetComponent<game::RedArmyTank>() : nullptr;
    }
    // The loot as the boss's template holds it (under the boss, or on the segment after its death).
    engine::SceneObject& Loot() {
        engine::SceneObject* loot = Find(LootPath);
        return loot ? *loot : *Find(BossPath + "/BossDeadEffect");
    }
    game::BossTokensDropper& TokensDropper() {
        return *Loot()
                    .GetTransform()
                    .Find("TokensDropper")
                    ->GetSceneObject()
                    .GetComponent<game::BossTokensDropper>();
    }
    game::BossSkinDropper& SkinDropper() {
        return *Loot()
                    .GetTransform()
                    .Find("SkinDropper")
                    ->GetSceneObject()
                    .GetComponent<game::BossSkinDropper>();
    }
    game::ICommander& Commander() { return game->Resolve<game::ICommander>(); }
};

struct LevelCase {
    int Level;
    bool Drops;
    const char* Card;   // the skin dropper's content then
    const char* Reward; // the token dropper's reward content then (its title), "" for none
    float Multiplier;
};

TEST_F(BossLoot, TheGameLevelDecidesTheCardAndTheRewardTheBossCarries) {
    const LevelCase cases[] = {
        {3, true, "Legendary0", "x2 TOKENS", 2},
        {6, true, "Legendary1", "x2 TOKENS", 2},
        {9, true, "Legendary2", "x3 TOKENS", 3},
        {12, true, "Rare2", "x4 TOKENS", 4},
        {5, true, "Rare1", "", 2}, // the dropper's own card, the dropper's own multiplier
        {13, false, "Rare2", "x4 TOKENS", 4},
        {20, false, "Rare2", "x4 TOKENS", 4},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        Boot("level" + std::to_string(c.Level), c.Level);
        ASSERT_NE(Boss(), nullptr);
        EXPECT_EQ(SkinDropper().IsDropAllowed(), c.Drops);
        ASSERT_NE(SkinDropper().CardContent(), nullptr);
        EXPECT_EQ(SkinDropper().CardContent()->Name(), c.Card);
        const game::RewardPopUpContent* reward = TokensDropper().RewardContent();
        EXPECT_EQ(reward ? reward->Title() : std::string(), c.Reward);
        EXPECT_EQ(TokensDropper().TokensMultiplier(), c.Multiplier);
        EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
        game.reset();
    }
}

TEST_F(BossLoot, TheTankDestroysTheBossAndTheCommanderCollectsItsTokensAndCard) {
    Boot("loot", 3);
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    // Every other unit falls at once; the boss is left with one shot's worth of health, so the
    // tank's gun ends it.
    game::RedArmyTank* boss = Boss();
    ASSERT_NE(boss, nullptr);
    for (game::RedArmySquad* squad : testing_support::CurrentSegment(*game).RedArmy().Squads())
        for (game::ITarget* unit : squad->GetAllTargets())
            if (unit->IsAlive() && unit->AimTransform().GetSceneObject().Path().rfind(BossPath, 0) != 0)
                unit->Damage(1e6f);
    boss->Health().Damage(boss->Health().MaxHealthPoints() - 1);
    bool destroyed = false;
    boss->Destroyed().Subscribe([&] { destroyed = true; });
    ASSERT_TRUE(game->RunUntil([&] { return destroyed; }, 90)) << "the tank finds and ends the boss";
    game->RunFrames(3);
    EXPECT_EQ(Find(BossPath), nullptr) << "the boss is gone";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Find(LootPath + "/Salute" + std::to_string(i))
                        ->GetComponent<engine::ParticleSystem>()
                        ->IsPlaying())
            << "the salute's burst " << i;
    ASSERT_NE(Find(LootPath), nullptr) << "its loot is on its segment";
    EXPECT_EQ(Find(LootPath)->GetTransform().Parent(), &Find(SegmentPath)->GetTransform());

    // The shower: ten tokens in the air, the zone off until they have landed.
    game::BossTokensDropper& tokens = TokensDropper();
    ASSERT_EQ(tokens.DroppedTokens().size(), 10u);
    engine::Collider& zone = *tokens.GetComponent<engine::Collider>();
    EXPECT_FALSE(zone.IsEnabled());
    game->RunSeconds(3.9);
    EXPECT_FALSE(zone.IsEnabled()) << "off while they fly";
    game->RunSeconds(0.2);
    EXPECT_TRUE(zone.IsEnabled()) << "on once they have landed, 4 s after the drop";

    // The boss stood by the base, behind its entry barrier: the loot waits there until the flag is
    // captured and the cut-scene has opened the barrier.
    ASSERT_NE(testing_support::CaptureFlagIntoCheckpoint(*game), nullptr);
    EXPECT_TRUE(zone.IsEnabled());
    EXPECT_FALSE(tokens.IsTokensCollected()) << "nobody stood in the zone yet";

    // He steps into the zone's edge, away from the tokens: each starts its chase 0.1 s after the
    // one before, and all of them reach his stack.
    std::vector<engine::Vector3> landed;
    for (const auto& t : tokens.DroppedTokens())
        landed.push_back(t->GetTransform().Position());
    const int carried = Commander().TokensStack().Count();
    ASSERT_TRUE(game->WalkUntil(
        tokens.GetSceneObject().Path(), [&] { return tokens.IsTokensCollected(); }, 40));
    const double started = engine::Time::GameTime();
    std::vector<double> moved(landed.size(), -1), taken(landed.size(), -1);
    double over = -1;
    game->RunUntil(
        [&] {
            for (size_t i = 0; i < landed.size(); ++i)
                if (moved[i] < 0 &&
                    glm::length(tokens.DroppedTokens()[i]->GetTransform().Position() - landed[i]) > 1e-4f)
                    moved[i] = engine::Time::GameTime() - started;
            for (size_t i = 0; i < landed.size(); ++i)
                if (taken[i] < 0 && !tokens.DroppedTokens()[i]->CanTake())
                    taken[i] = engine::Time::GameTime() - started;
            if (over < 0 && !tokens.IsCollecting()) over = engine::Time::GameTime() - started;
            return over >= 0 && Commander().TokensStack().Count() == carried + 10;
        },
        5);
    for (size_t i = 0; i < landed.size(); ++i) {
        SCOPED_TRACE("token " + std::to_string(i));
        EXPECT_NEAR(moved[i], 0.1 * double(i), 0.04);
        // From about 7 units away, at 20 units a second more after every frame.
        EXPECT_LT(taken[i] - moved[i], 0.15) << "it speeds up on its way";
    }
    EXPECT_NEAR(over, 1.2, 0.04) << "0.1 s after the last start, then 0.2 s";
    EXPECT_EQ(Commander().TokensStack().Count(), carried + 10) << "every token reached his stack";

    // The card: the legendary 0 of level 3, shaking on its rarity's background.
    game::SkinCard* card = game->Scene().FindObjectOfType<game::SkinCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->category, 2);
    EXPECT_EQ(card->index, 0);
    EXPECT_EQ(card->View().Icon().Sprite, "skins/Legendary0");
    EXPECT_EQ(card->View().Background().Sprite, "cards/EpicBackground");
    engine::Ref<game::SkinCard> cardRef = card;
    ASSERT_TRUE(game->WalkUntil(
        card->GetSceneObject().Path(), [&] { return card->IsPickedUp(); }, 30));
    EXPECT_EQ(engine::Prefs::GetInt(game::SkinKeys::Owned(2, 0)), 1) << "owned";
    EXPECT_EQ(engine::Prefs::GetInt(game::SkinKeys::EquippedRarity, 0), 0) << "not worn";
    EXPECT_EQ(engine::Prefs::GetInt(game::SkinKeys::EquippedIndex, 0), 0);
    EXPECT_FALSE(card->GetComponent<engine::Collider>()->IsEnabled()) << "one touch";
    EXPECT_TRUE(glm::length(card->GetTransform().LocalScale() - engine::Vector3(1, 1, 1)) < 1e-3f)
        << "the shake has stopped";
    engine::Camera* camera = engine::Camera::Main().Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(card->GetTransform().Parent(), &camera->GetTransform()) << "it flies into the camera";
    const auto near = [](engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b) < 1e-3f; };
    const double picked = engine::Time::GameTime();
    const auto runTo = [&](double since) {
        game->RunUntil([&] { return engine::Time::GameTime() >= picked + since; }, since + 1);
    };
    runTo(0.55);
    EXPECT_TRUE(near(card->GetTransform().LocalPosition(), {0, 0, 18})) << "in front of the camera in 0.5 s";
    runTo(1.35);
    const engine::Quaternion turned = engine::math::Euler(engine::Vector3(-90, 180, 0));
    for (const engine::Vector3 axis : {engine::Vector3(0, 0, 1), engine::Vector3(0, 1, 0)})
        EXPECT_TRUE(near(card->GetTransform().LocalRotation() * axis, turned * axis))
            << "turned round in 0.8 s";
    runTo(1.85);
    EXPECT_TRUE(near(card->GetTransform().LocalPosition(), {10, 20, 16})) << "flown out in 0.5 s";
    EXPECT_TRUE(near(card->GetTransform().LocalScale(), {0, 0, 0})) << "shrunk to nothing";
    runTo(2.75);
    EXPECT_NE(cardRef.Get(), nullptr) << "kept until 1 s after its last move";
    runTo(2.85);
    EXPECT_EQ(cardRef.Get(), nullptr) << "destroyed 1 s after it";

    // Once per boss: out of the zone and in again starts nothing.
    EXPECT_TRUE(tokens.IsTokensCollected());
    EXPECT_FALSE(tokens.IsCollecting());
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

} // namespace
