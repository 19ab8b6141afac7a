// The boss loot's parts built from content as the boss template builds them: the asset pool's
// checked choice of card and reward (indices past an array, or an empty entry, log their error and
// leave both droppers as they were), the card's face per rarity, and the load checks that keep
// the loot together (droppers under the effect, zones on the objects that hear them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "ZoneFixture.h"
#include "engine/content/ContentError.h"
#include "engine/di/Container.h"
#include "engine/ui/Graphic.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/economy/AssetPool.h"
#include "game/economy/BossSkinDropper.h"
#include "game/economy/BossTokensDropper.h"
#include "game/economy/SkinCard.h"
#include "game/economy/SkinCardContent.h"
#include "game/economy/SkinCardView.h"
#include "game/ui/RewardPopUpContent.h"
#include "tests/support/TestContent.h"

namespace {

using testing_support::TestContent;

// Joins the names into a JSON array of asset references; the separator goes in only once something
// is already written, so no comma leads. The name "null" becomes a bare null, an empty slot,
// instead of a reference. With folder "rewards/", {"BossTokens0", "null"} gives [{"asset":
// "rewards/BossTokens0"}, null], and no names give [].
std::string Assets(const std::string& folder, const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") +
               (name == "null" ? std::string("null") : R"({"asset": ")" + folder + name + R"("})");
    return "[" + out + "]";
}

// An asset pool with the given arrays over a skin dropper (its own card: rare 1) and a token
// dropper (no reward, multiplier 2), as on the boss.
std::string LootJson(const std::vector<std::string>& cards, const std::vector<std::string>& rewards,
                     const std::string& multipliers) {
    // The multipliers are pasted in as they stand, so the caller writes the brackets itself. The
    // droppers' starting values, Rare1, no reward and 2, differ from what the good case selects,
    // which lets a test tell a value that was kept from one that was taken.
    return R"({"name": "Loot", "components": [{"type": "AssetPool", "skinCardContents": )" +
           Assets("skins/cards/", cards) + R"(, "rewardPopUpContents": )" + Assets("rewards/", rewards) +
           R"(, "multipliers": )" + multipliers +
           R"(, "_skinDropper": {"ref": "Skin", "component": "BossSkinDropper"},
        "_tokenDropper": {"ref": "Tokens", "component": "BossTokensDropper"}}],
      "children": [
        {"name": "Skin", "components": [{"type": "BossSkinDropper",
          "_skinsCardTemplate": {"template": "economy/SkinCard", "component": "SkinCard"},
          "_dropPoint": {"ref": "Point"}, "_cardContent": {"asset": "skins/cards/Rare1"}}]},
        {"name": "Tokens", "components": [{"type": "SphereCollider", "IsTrigger": true, "Radius": 5},
          {"type": "BossTokensDropper", "_collider": {"ref": "Tokens", "component": "SphereCollider"}}]},
        {"name": "Point"}]})";
}

struct ConfigCase {
    const char* Name;
    std::vector<std::string> Cards, Rewards;
    const char* Multipliers;
    int CardIndex, RewardIndex;
    const char* Error; // "" when the configs are taken
};

// The game level as the asset pool reads it; nothing else of the analytics is reached.
class LevelOnly : public game::IAnalyticsService {
public:
    int Level() const override { return 5; }
    int DaysInGame() const override { return 0; }
    void Initialize() override {}
    void SendGameStart() override {}
    void SendLevelFinish(bool) override {}
    void SendLevelStart() override {}
    void SendRateUs(bool) override {}
    void SendSoftSpent(const std::string&, const std::string&, const std::string&, int) override {}
    void SendVideoAdsAvailable(const std::string&, const std::string&, const std::string&) override {}
    void SendVideoAdsStarted(const std::string&, const std::string&, const std::string&) override {}
    void SendVideoAdsWatch(const std::string&, const std::string&, const std::string&) override {}
};

// Serves the parameterised test and a plain TEST_F alike; the plain one has no parameter, so it
// must not call GetParam().
class SetConfigs : public combat_test::CombatFixture, public ::testing::WithParamInterface<ConfigCase> {
protected:
    SetConfigs() {
        auto& c = scene.EnsureSystem<engine::di::Container>();
        c.BindInstance(std::make_shared<LevelOnly>()).ToContracts<game::IAnalyticsService>();
        // The container is bound and started before a test body runs, because Make takes it from
        // the scene to inject each copy.
        c.Start();
    }
    // A copy of the template written as `json`, injected as a segment injects its parts.
    engine::SceneObject& Make(const std::string& json) {
        engine::InstantiateOptions options;
        // Injection happens in this hook, before the copy wakes, so that the injected services are
        // in place by then.
        options.BeforeWake = [this](engine::SceneObject& root) {
            scene.GetSystem<engine::di::Container>()->InjectTree(root);
        };
        return engine::Instantiate(TestContent::Shared().TemplateJson(json), nullptr, options);
    }
};

// Index 3 selects Rare2 and index 2 selects BossTokens2, the last entry of each list, so a list
// one entry shorter puts the same index just past its end.
const std::vector<std::string> FourCards{"Legendary0", "Legendary1", "Legendary2", "Rare2"};
const std::vector<std::string> ThreeRewards{"BossTokens0", "BossTokens1", "BossTokens2"};

TEST_P(SetConfigs, TakesTheEntriesOrLogsWhatIsMissingAndChangesNothing) {
    const ConfigCase& c = GetParam();
    engine::SceneObject& loot = Make(LootJson(c.Cards, c.Rewards, c.Multipliers));
    auto& pool = *loot.GetComponent<game::AssetPool>();
    auto& skin = *loot.GetTransform().Find("Skin")->GetSceneObject().GetComponent<game::BossSkinDropper>();
    auto& tokens =
        *loot.GetTransform().Find("Tokens")->GetSceneObject().GetComponent<game::BossTokensDropper>();
    // Declared after the loot is built, so the lines counted below come from SetConfigs and not
    // from loading.
    combat_test::ErrorLines errors;
    pool.SetConfigs(c.CardIndex, c.RewardIndex);
    if (std::string(c.Error).empty()) {
        EXPECT_TRUE(errors.Lines.empty());
        // Card 3 is Rare2, and multiplier 2 of [2, 3, 4] is 4, which also shows in the reward's
        // title as x4.
        EXPECT_EQ(skin.CardContent()->Name(), "Rare2");
        ASSERT_NE(tokens.RewardContent(), nullptr);
        EXPECT_EQ(tokens.RewardContent()->Title(), "x4 TOKENS");
        EXPECT_EQ(tokens.TokensMultiplier(), 4.0f);
        return;
    }
    // One line is expected even when the card and the reward are both missing, as in "nothing":
    // the skin error is logged and the reward error is not.
    ASSERT_EQ(errors.Lines.size(), 1u);
    EXPECT_NE(errors.Lines[0].find(c.Error), std::string::npos) << errors.Lines[0];
    // Both droppers are checked whichever half was bad. In "two_rewards" card 3 is there, yet the
    // skin dropper must still hold Rare1, so the pool has to look at both choices before it hands
    // either one over.
    EXPECT_EQ(skin.CardContent()->Name(), "Rare1") << "the skin dropper keeps its own card";
    EXPECT_EQ(tokens.RewardContent(), nullptr) << "the token dropper keeps its own reward";
    EXPECT_EQ(tokens.TokensMultiplier(), 2.0f);
}

// The failing rows before the last one each spoil one input of the first: a short array, an empty
// slot or an index of -1. A short multiplier list counts as a missing reward, though the reward
// entry itself is there. The function at the end gives each row's test name, which GoogleTest
// wants unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ShortArrays, SetConfigs,
    ::testing::Values(
        ConfigCase{"whole", FourCards, ThreeRewards, "[2, 3, 4]", 3, 2, ""},
        ConfigCase{"three_cards",
                   {"Legendary0", "Legendary1", "Legendary2"},
                   ThreeRewards,
                   "[2, 3, 4]",
                   3,
                   2,
                   "Skin config not exist"},
        ConfigCase{"empty_card_entry",
                   {"Legendary0", "Legendary1", "Legendary2", "null"},
                   ThreeRewards,
                   "[2, 3, 4]",
                   3,
                   2,
                   "Skin config not exist"},
        ConfigCase{"negative_card", FourCards, ThreeRewards, "[2, 3, 4]", -1, 2, "Skin config not exist"},
        ConfigCase{"two_rewards",
                   FourCards,
                   {"BossTokens0", "BossTokens1"},
                   "[2, 3, 4]",
                   3,
                   2,
                   "Reward config not exist"},
        ConfigCase{"empty_reward_entry",
                   FourCards,
                   {"BossTokens0", "BossTokens1", "null"},
                   "[2, 3, 4]",
                   3,
                   2,
                   "Reward config not exist"},
        ConfigCase{"two_multipliers", FourCards, ThreeRewards, "[2, 3]", 3, 2, "Reward config not exist"},
        ConfigCase{"nothing", {}, {}, "[]", 3, 2, "Skin config not exist"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SetConfigs, TheSkinDropperMakesItsCardOnlyWhileItCanDrop) {
    engine::SceneObject& loot = Make(LootJson(FourCards, ThreeRewards, "[2, 3, 4]"));
    auto& skin = *loot.GetTransform().Find("Skin")->GetSceneObject().GetComponent<game::BossSkinDropper>();
    const engine::Transform& point = *loot.GetTransform().Find("Point");
    // Set by hand rather than left to the dropper's starting state, so the test does not lean on
    // that default.
    skin.CanDrop(false);
    skin.Drop();
    EXPECT_TRUE(point.Children().empty()) << "no card while it cannot drop";
    skin.CanDrop(true);
    // Replaces the Rare1 card the JSON gave the dropper; the card made next has to show this one.
    skin.SetSkinConfig(&TestContent::Shared().Asset<game::SkinCardContent>("skins/cards/Legendary1"));
    skin.Drop();
    ASSERT_EQ(point.Children().size(), 1u) << "the card under its drop point";
    auto* card = point.Children()[0]->GetSceneObject().GetComponent<game::SkinCard>();
    ASSERT_NE(card, nullptr);
    // The category tells the two contents apart: Rare1 and Legendary1 share index 1, but Rare1 has
    // category 1.
    EXPECT_EQ(card->category, 2);
    EXPECT_EQ(card->index, 1);
    EXPECT_EQ(card->View().Icon().Sprite, "skins/Legendary1");
}

class SkinCardFace : public combat_test::CombatFixture {};

TEST_F(SkinCardFace, ShowsTheSkinOnItsRaritysBackgroundAndTakesItsIdentity) {
    struct Case {
        std::string Content;
        const char* Background;
        int Category, Index;
    };
    // The background follows the rarity, and a legendary card takes the one named Epic. The third
    // content is written inline with a Rare1 sprite and a common rarity, so a face that guessed
    // its background from the sprite would fail.
    const Case cases[] = {{"skins/cards/Rare1", "cards/RareBackground", 1, 1},
                          {"skins/cards/Legendary2", "cards/EpicBackground", 2, 2},
                          {TestContent::Shared().AssetJson(R"({"type": "SkinCardContent", "_name": "Common2",
                              "_sprite": "skins/Rare1", "_rareType": "common", "_index": 2})"),
                           "cards/CommonBackground", 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Content);
        auto& card = *TestContent::Shared().Instantiate("economy/SkinCard").GetComponent<game::SkinCard>();
        const auto& content = TestContent::Shared().Asset<game::SkinCardContent>(c.Content);
        card.Init(content);
        EXPECT_EQ(card.View().Icon().Sprite, content.Sprite());
        EXPECT_EQ(card.View().Background().Sprite, c.Background);
        EXPECT_EQ(card.category, c.Category);
        EXPECT_EQ(card.index, c.Index);
        // Filling in the face is not a pick-up: the card is still waiting after Init.
        EXPECT_FALSE(card.IsPickedUp());
    }
}

// One template that must be refused, with the field its error has to name.
struct CheckCase {
    const char* Name;
    const char* Json;
    const char* Field;
};

class LootLoadCheck : public combat_test::CombatFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LootLoadCheck, RefusesLootThatWouldNotHoldTogether) {
    // Only a ContentError counts as a refusal; an exception of another type escapes and fails the
    // test, and so does a load that succeeds.
    try {
        TestContent::Shared().InstantiateJson(GetParam().Json);
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        // A part of the message is enough, so the wording around the field may change without
        // touching the table.
        EXPECT_NE(std::string(e.what()).find(GetParam().Field), std::string::npos) << e.what();
    }
}

// A ref of "." means the root of the template: Effect, a child, reaches the tank on Boss with it.
// Each row breaks one tie: a dropper beside Effect instead of below it, a Health where a boss
// belongs, a zone on a child instead of on the card or token dropper that should hear it, or a
// card content left out. A list entry is reported with its index, as in _droppers[0].
INSTANTIATE_TEST_SUITE_P(
    Checks, LootLoadCheck,
    ::testing::Values(CheckCase{"dropper_outside_the_effect",
                                R"({"name": "Boss", "components": [{"type": "RedArmyTank"}], "children": [
                     {"name": "Effect", "components": [{"type": "BossDeadEffect",
                       "_boss": {"ref": ".", "component": "RedArmyTank"},
                       "_droppers": [{"ref": "Skin", "component": "BossSkinDropper"}]}]},
                     {"name": "Skin", "components": [{"type": "BossSkinDropper",
                       "_skinsCardTemplate": {"template": "economy/SkinCard", "component": "SkinCard"},
                       "_dropPoint": {"ref": "Skin"}, "_cardContent": {"asset": "skins/cards/Rare1"}}]}]})",
                                "_droppers[0]"},
                      CheckCase{"boss_that_is_no_boss",
                                R"({"name": "Boss", "components": [{"type": "Health"}], "children": [
                     {"name": "Effect", "components": [{"type": "BossDeadEffect",
                       "_boss": {"ref": ".", "component": "Health"}}]}]})",
                                "_boss"},
                      CheckCase{"card_zone_on_a_child",
                                R"({"name": "Card", "components": [{"type": "SkinCard",
                       "_view": {"ref": ".", "component": "SkinCardView"},
                       "_collider": {"ref": "Zone", "component": "SphereCollider"}},
                     {"type": "Shaker"}, {"type": "SkinCardView", "_shaker": {"ref": ".", "component": "Shaker"},
                       "_icon": {"ref": "Face", "component": "Image"}, "_background": {"ref": "Face", "component": "Image"}}],
                     "children": [{"name": "Zone", "components": [{"type": "SphereCollider", "IsTrigger": true}]},
                       {"name": "Face", "components": [{"type": "Canvas", "Mode": "WorldSpace"}, {"type": "UiRect"},
                         {"type": "Image"}]}]})",
                                "_collider"},
                      CheckCase{"tokens_zone_elsewhere",
                                R"({"name": "Tokens", "components": [{"type": "BossTokensDropper",
                       "_collider": {"ref": "Zone", "component": "SphereCollider"}}],
                     "children": [{"name": "Zone", "components": [{"type": "SphereCollider", "IsTrigger": true}]}]})",
                                "_collider"},
                      CheckCase{"skin_dropper_without_content",
                                R"({"name": "Skin", "components": [{"type": "BossSkinDropper",
                       "_skinsCardTemplate": {"template": "economy/SkinCard", "component": "SkinCard"},
                       "_dropPoint": {"ref": "."}}]})",
                                "_cardContent"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
