// Commander skins and the skin shop on the real game headless: the keys, the saved skin worn at
// every start and its checked read, the shop's purchases and rewarded unlocks, driven through
// the shop's buttons by name, and a player's whole visit.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/core/IInputService.h"
#include "game/core/WaitCheckpointState.h"
#include "game/economy/CommanderSkin.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/MilitaryBase.h"
#include "game/economy/SkinKeys.h"
#include "game/economy/SkinManager.h"
#include "game/economy/SkinProduct.h"
#include "game/economy/SkinShop.h"
#include "game/units/Commander.h"
#include "tests/scenarios/ContentCopy.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelSteps.h"

namespace {

using testing_support::GameHarness;

// Checks the exact spelling of the skin keys, then plays the skin shop on the whole game. A
// fixture prepares a data dir, starts the game on it and opens the shop's window; the tests press
// its buttons and read back the stored keys, the token count and the commander's mesh. The stored
// keys tie the parts together: a test may write them before the start, the game reads them while
// loading and writes them when a skin is bought, won or put on. A store must therefore be prepared
// and closed before the harness starts on it. The last tests remove one reference from the scene
// and expect the load to fail.
TEST(SkinKeys, FormatTheOwnershipKeyRarityFirstAndTheUnlockKeyIndexFirst) {
    struct Case {
        int Rarity, Index;
        const char* Item;
        const char* ShopSkinFirst;
    } cases[] = {
        {0, 2, "Item_0_2", "ShopSkinFirst2category0"},
        {1, 0, "Item_1_0", "ShopSkinFirst0category1"},
        {2, 1, "Item_2_1", "ShopSkinFirst1category2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::SkinKeys::Owned(c.Rarity, c.Index), c.Item);
        // The two functions take their arguments in opposite orders. Each case has two different
        // numbers, so a swap shows: rarity 0 and index 2 must give Item_0_2 and not Item_2_0.
        EXPECT_EQ(game::SkinKeys::ShopFirstShown(c.Index, c.Rarity), c.ShopSkinFirst);
    }
    // The tests below and the players' stored data use these names literally; under a changed name
    // the game would no longer find the skin saved before.
    EXPECT_EQ(std::string(game::SkinKeys::EquippedRarity), "SkinRarity");
    EXPECT_EQ(std::string(game::SkinKeys::EquippedIndex), "SkinIndex");
}

// The real game on a data dir prepared beforehand.
class Skins : public ::testing::Test {
protected:
    void TearDown() override { game.reset(); }

    // A data dir holding `tokens` in the commander record, then `prepare` run on its store.
    std::string DataDir(const std::string& name, int tokens, const std::function<void()>& prepare = {}) {
        std::string dir = testing_support::FreshDataDirWith(
            name, "Commander", "{\"TokensInStorage\":" + std::to_string(tokens) + "}");
        // An empty function counts as false, so a test without a prepare step leaves the store
        // unopened. After one it is closed again, with the values in place before the game starts
        // on the same dir.
        if (prepare) {
            engine::Prefs::Open(dir);
            prepare();
            engine::Prefs::Close();
        }
        return dir;
    }
    void StartScreen(const std::string& dir, const std::string& ads = "fill", bool fresh = true) {
        engine::AppOptions options;
        options.AdsProfile = ads;
        // make_unique builds the new harness before the assignment destroys the old one. A test
        // that starts a second game therefore resets the first beforehand, or two games would be
        // alive at once.
        game = std::make_unique<GameHarness>(dir, options);
        ASSERT_EQ(testing_support::ReachStartScreen(*game, fresh), "");
    }
    // Play, with the shop's window opened as the commander's entry opens it.
    void OpenShop(const std::string& dir, const std::string& ads = "fill") {
        StartScreen(dir, ads);
        ASSERT_EQ(testing_support::StartPlaying(*game), "");
        Manager().Open();
        game->RunFrames(2);
    }

    game::SkinManager& Manager() { return *game->Scene().FindObjectOfType<game::SkinManager>(); }
    game::CommanderSkin& Skin() { return *game->Scene().FindObjectOfType<game::Commander>()->Skin(); }
    // The mesh the torso shows now. Tests compare it with SkinMesh by address, so both must be the
    // same loaded asset and not just equal shapes.
    engine::Mesh* Body() {
        return game->Scene()
            .Find("Commander/Model/Body/Torso")
            ->GetComponent<engine::MeshRenderer>()
            ->GetMesh();
    }
    engine::Mesh* SkinMesh(const std::string& name) {
        return &game->Content().LoadAsset<engine::Mesh>("meshes/skins/" + name);
    }
    // Null unless the card's tab is the one showing, because changing tabs rebuilds the cards. A
    // card kept from before a tab change must not be used after it; look it up again.
    game::SkinProduct* Card(int rarity, int index) {
        engine::SceneObject* o =
            game->Scene().FindByName(engine::Format("SkinProduct_{0}_{1}", rarity, index));
        return o ? o->GetComponent<game::SkinProduct>() : nullptr;
    }
    // Whether the named child of a card is switched on: "Picked" marks the equipped skin,
    // "Selected" a locked one chosen for buying. Unlike Card it does not check for a missing card,
    // so the card's tab has to be showing.
    bool Marked(int rarity, int index, const char* mark) {
        return game->Scene()
            .FindByName(engine::Format("SkinProduct_{0}_{1}", rarity, index))
            ->GetTransform()
            .Find(mark)
            ->GetSceneObject()
            .ActiveSelf();
    }
    engine::SceneObject& Button(const std::string& name) { return *game->Scene().FindByName(name); }
    std::string BuyLabel() {
        return Button("SkinShopBuyButton")
            .GetTransform()
            .Find("Value")
            ->GetSceneObject()
            .GetComponent<engine::Text>()
            ->Value;
    }
    // A player's press: the click, then the rest of its frame (a rebuilt tab's old cards go at
    // the frame's end).
    std::string Press(const std::string& name) {
        // The answer is the click's own, taken before the frame runs: empty when the press went
        // through, else the reason it did not.
        std::string why = game->Click(name);
        game->RunFrames(1);
        return why;
    }
    int Tokens() { return game->Resolve<game::ITokensStack>().Count(); }
    // The -1 tells a key that was never written from a stored 0, which is a valid rarity and
    // index.
    static int Key(const std::string& key) { return engine::Prefs::GetInt(key, -1); }

    std::unique_ptr<GameHarness> game;
};

// Each case is a whole start on its own data dir. A good record is worn as it is. One out of
// range, of the wrong type or half missing is copied to the .corrupt keys, reported once and
// replaced by common 0.
TEST_F(Skins, TheSavedSkinIsWornAtStartAndABrokenRecordIsKeptAsideForCommonZero) {
    struct Case {
        const char* Name;
        std::function<void()> Store;
        const char* Worn;
        bool Broken;
        const char* KeptRarityType; // "" when nothing is kept under "SkinRarity.corrupt"
        const char* KeptIndexType;
    } cases[] = {
        {"fresh", [] {}, "Common0", false, "", ""},
        {"valid",
         [] {
             engine::Prefs::SetInt("SkinRarity", 1);
             engine::Prefs::SetInt("SkinIndex", 2);
         },
         "Rare2", false, "", ""},
        {"rarity 7",
         [] {
             engine::Prefs::SetInt("SkinRarity", 7);
             engine::Prefs::SetInt("SkinIndex", 0);
         },
         "Common0", true, "int", "int"},
        {"index 42",
         [] {
             // Rarity 0 is fine here and only the index is wrong, yet both halves are set aside,
             // since they name a skin only together.
             engine::Prefs::SetInt("SkinRarity", 0);
             engine::Prefs::SetInt("SkinIndex", 42);
         },
         "Common0", true, "int", "int"},
        {"string-typed",
         [] {
             // As a number this would be a valid rarity; only its type is wrong. The copy set
             // aside has to stay a string, so the evidence is not converted on the way.
             engine::Prefs::SetString("SkinRarity", "1");
             engine::Prefs::SetInt("SkinIndex", 1);
         },
         "Common0", true, "string", "int"},
        {"half-present", [] { engine::Prefs::SetInt("SkinIndex", 2); }, "Common0", true, "", "int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartScreen(DataDir("load-skin", 0, c.Store));
        EXPECT_EQ(Body(), SkinMesh(c.Worn));
        const int expectedRarity = std::string(c.Worn) == "Rare2" ? 1 : 0;
        const int expectedIndex = std::string(c.Worn) == "Rare2" ? 2 : 0;
        // Zeros are expected even in the fresh case, where nothing was stored: the start writes
        // the skin it settles on rather than leaving the keys absent.
        EXPECT_EQ(Key("SkinRarity"), expectedRarity);
        EXPECT_EQ(Key("SkinIndex"), expectedIndex);
        // TypeOf answers two questions at once, whether a copy was kept and whether it kept its
        // type. In the half-present case there was no rarity to copy, so just the index has one.
        EXPECT_EQ(engine::Prefs::TypeOf("SkinRarity.corrupt"), c.KeptRarityType);
        EXPECT_EQ(engine::Prefs::TypeOf("SkinIndex.corrupt"), c.KeptIndexType);
        int skinErrors = 0;
        // Only messages about the saved skin are counted, so another error cannot disturb the
        // result. A broken record gives one message although it has two keys.
        for (const std::string& e : game->Errors())
            if (e.find("saved skin") != std::string::npos) ++skinErrors;
        EXPECT_EQ(skinErrors, c.Broken ? 1 : 0) << ::testing::PrintToString(game->Errors());
        // The next case prepares its store through the same process-wide Prefs, so this game has
        // to be gone by then.
        game.reset();
    }
}

// The store starts with a bad rarity 7 and a copy 5 from an earlier time. The 5 moves on to
// .corrupt.1, the 7 takes its place under .corrupt, and the rarity itself becomes 0.
TEST_F(Skins, ABrokenRecordKeptAsideTwiceKeepsBothCopies) {
    StartScreen(DataDir("keep-twice", 0, [] {
        engine::Prefs::SetInt("SkinRarity", 7);
        engine::Prefs::SetInt("SkinRarity.corrupt", 5);
    }));
    EXPECT_EQ(Key("SkinRarity.corrupt"), 7) << "the newest copy";
    EXPECT_EQ(Key("SkinRarity.corrupt.1"), 5) << "the earlier copy moved on, not lost";
    EXPECT_EQ(Key("SkinRarity"), 0);
}

TEST_F(Skins, SetSkinPastTheRaritysListLogsAndChangesNothing) {
    StartScreen(DataDir("set-skin", 0, [] {
        engine::Prefs::SetInt("SkinRarity", 1);
        engine::Prefs::SetInt("SkinIndex", 1);
    }));
    // Starting from rare 1 and not from common 0 makes a silent fall back to the default visible
    // in the checks below.
    ASSERT_EQ(Body(), SkinMesh("Rare1"));
    Skin().SetSkin(1, 5);
    EXPECT_NE(std::find(game->Errors().begin(), game->Errors().end(), "Index 5 skin not found"),
              game->Errors().end())
        << ::testing::PrintToString(game->Errors());
    // Rarities 3 and -1 lie on either side of the known ones, 0 to 2. Nothing is asked here about
    // a message, only that the keys and the mesh stay as they were.
    Skin().SetSkin(3, 0);
    Skin().SetSkin(-1, 0);
    EXPECT_EQ(Key("SkinRarity"), 1);
    EXPECT_EQ(Key("SkinIndex"), 1);
    EXPECT_EQ(Body(), SkinMesh("Rare1"));
    // A valid call after the refused ones shows that they left the skin changeable, and that
    // SetSkin stores the keys as well as changing the mesh.
    Skin().SetSkin(2, 0);
    EXPECT_EQ(Body(), SkinMesh("Legendary0"));
    EXPECT_EQ(Key("SkinRarity"), 2);
    EXPECT_EQ(Key("SkinIndex"), 0);
}

// With no tokens and nothing stored, the first opening itself must leave common 0 owned and marked
// as equipped, while its neighbour stays locked.
TEST_F(Skins, OnTheFirstOpeningCommonZeroIsOwnedEquippedAndPlaysNoEffect) {
    OpenShop(DataDir("first-open", 0));
    EXPECT_EQ(Key("Item_0_0"), 1);
    ASSERT_NE(Card(0, 0), nullptr) << "the common tab shows";
    EXPECT_TRUE(Card(0, 0)->Openned());
    EXPECT_TRUE(Marked(0, 0, "Picked"));
    EXPECT_FALSE(Marked(0, 1, "Picked"));
    EXPECT_FALSE(Card(0, 1)->Openned());
    // This key is written when a card's unlock effect plays, so its absence shows that the effect
    // was not played.
    EXPECT_EQ(Key("ShopSkinFirst0category0"), -1) << "common 0 has nothing to unlock";
    EXPECT_FALSE(game->Resolve<game::IInputService>().IsEnable());
}

TEST_F(Skins, TheBuyButtonSellsCommonForFiftyRareForAHundredAndNoLegendary) {
    // 49 tokens: the price shows disabled and a press after selecting a locked card does nothing.
    OpenShop(DataDir("buy-49", 49));
    // The price is 50, so 49 tokens is the last count that is too low, and the 50 used further
    // down is the first that is enough and leaves 0.
    EXPECT_EQ(BuyLabel(), "BUY 50");
    EXPECT_FALSE(Button("SkinShopBuyButton").GetComponent<game::BuyButtonView>()->IsEnable());
    ASSERT_EQ(Press("SkinProduct_0_1"), "");
    EXPECT_TRUE(Marked(0, 1, "Selected"));
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    EXPECT_EQ(Key("Item_0_1"), -1);
    EXPECT_EQ(Tokens(), 49);
    ASSERT_EQ(Press("SkinTabRare"), "");
    EXPECT_EQ(BuyLabel(), "BUY 100");
    ASSERT_EQ(Press("SkinTabLegendary"), "");
    EXPECT_FALSE(Button("SkinShopBuyButton").ActiveSelf()) << "legendary skins are not sold";
    EXPECT_TRUE(Button("SkinShopRewardButton").ActiveSelf());
    ASSERT_EQ(Press("SkinProduct_2_0"), "");
    // A selected legendary card does not bring the buy button back.
    EXPECT_NE(game->CanPress("SkinShopBuyButton"), "");
    game.reset();

    // 50 tokens: bought, saved with its count, equipped, its effect played once.
    OpenShop(DataDir("buy-50", 50));
    EXPECT_TRUE(Button("SkinShopBuyButton").GetComponent<game::BuyButtonView>()->IsEnable());
    ASSERT_EQ(Press("SkinProduct_0_2"), "");
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    EXPECT_EQ(Tokens(), 0);
    EXPECT_EQ(Key("Item_0_2"), 1);
    // The count above is the one in memory; this looks for it in the stored record, so the
    // purchase was saved without waiting for a later save.
    EXPECT_NE(engine::Prefs::GetString("Commander").find("\"TokensInStorage\":0"), std::string::npos)
        << engine::Prefs::GetString("Commander");
    EXPECT_EQ(Key("SkinRarity"), 0);
    EXPECT_EQ(Key("SkinIndex"), 2);
    EXPECT_EQ(Body(), SkinMesh("Common2"));
    EXPECT_EQ(Key("ShopSkinFirst2category0"), 1) << "the unlock effect played at the rebuild";
    EXPECT_TRUE(Card(0, 2)->Openned());
    EXPECT_TRUE(Marked(0, 2, "Picked"));
    // The unlock effect: a streak across the card while it swells and settles.
    engine::Transform& card = Card(0, 2)->GetTransform();
    EXPECT_NE(card.Find("Blink"), nullptr);
    // Read near the top of the swell, while the scale still moves, hence the wide tolerance. After
    // another 0.3 s it rests, and the tight one applies.
    game->RunSeconds(0.19);
    EXPECT_NEAR(card.LocalScale().x, 1.85f, 0.05f);
    game->RunSeconds(0.3);
    EXPECT_NEAR(card.LocalScale().x, 1.582756f, 1e-4f);
    EXPECT_EQ(card.Find("Blink"), nullptr) << "the streak is gone once across";
    // Going to another tab and back rebuilds the cards. The unlock key is already 1, so the effect
    // must not start again. The card is looked up anew, as the reference above belongs to the one
    // removed.
    ASSERT_EQ(Press("SkinTabRare"), "");
    ASSERT_EQ(Press("SkinTabCommon"), "");
    EXPECT_EQ(Card(0, 2)->GetTransform().Find("Blink"), nullptr) << "once only";
}

TEST_F(Skins, AFullyOwnedTabHidesBothButtons) {
    // Skin 0 becomes owned at the first opening and 1 and 2 are stored here, which fills the tab
    // of three. With 500 tokens, money cannot be why the buttons are hidden.
    OpenShop(DataDir("all-owned", 500, [] {
        game::SkinKeys::SetOwned(0, 1);
        game::SkinKeys::SetOwned(0, 2);
    }));
    EXPECT_FALSE(Button("SkinShopBuyButton").ActiveSelf());
    EXPECT_FALSE(Button("SkinShopRewardButton").ActiveSelf());
    ASSERT_EQ(Press("SkinTabRare"), "");
    EXPECT_TRUE(Button("SkinShopBuyButton").ActiveSelf());
    EXPECT_TRUE(Button("SkinShopRewardButton").ActiveSelf());
}

TEST_F(Skins, AStaleBindingBuysNothing) {
    OpenShop(DataDir("stale", 300));
    // Selected on one tab, pressed after a rebuild: the binding went with the tab.
    ASSERT_EQ(Press("SkinProduct_0_1"), "");
    ASSERT_EQ(Press("SkinTabRare"), "");
    // The 300 tokens would pay for a common or a rare skin, so only the lost selection can stop
    // this press and the one after the return to the common tab.
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    ASSERT_EQ(Press("SkinTabCommon"), "");
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    EXPECT_EQ(Tokens(), 300);
    EXPECT_EQ(Key("Item_0_1"), -1);
    // Bought once; a second press buys nothing more.
    ASSERT_EQ(Press("SkinProduct_0_1"), "");
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    ASSERT_EQ(Tokens(), 250);
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    EXPECT_EQ(Tokens(), 250);
    // An owned card equips: no purchase, the mark moves.
    ASSERT_EQ(Press("SkinProduct_0_0"), "");
    EXPECT_TRUE(Marked(0, 0, "Picked"));
    EXPECT_FALSE(Marked(0, 1, "Picked"));
    EXPECT_EQ(Key("SkinIndex"), 0);
    // Pressing the owned card dropped the earlier selection, so there is nothing to buy and the
    // count stays at 300 - 50 = 250.
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    EXPECT_EQ(Tokens(), 250);
}

TEST_F(Skins, TheRewardUnlocksOneSkinOfTheTabPerAdAndNothingWhenNotReady) {
    OpenShop(DataDir("reward-nofill", 0), "nofill");
    ASSERT_EQ(Press("SkinTabRare"), "");
    game->RunSeconds(0.1);
    auto& reward = *Button("SkinShopRewardButton").GetComponent<game::RewardButtonView>();
    EXPECT_FALSE(reward.IsEnable()) << "the disabled look within 0.1 s";
    ASSERT_EQ(Press("SkinShopRewardButton"), "");
    // Gives a reward time to arrive, in case the press had asked for an ad after all.
    game->RunSeconds(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Key(game::SkinKeys::Owned(1, i)), -1);
    game.reset();

    OpenShop(DataDir("reward-fill", 0));
    ASSERT_EQ(Press("SkinTabLegendary"), "");
    ASSERT_TRUE(game->RunUntil(
        [&] { return Button("SkinShopRewardButton").GetComponent<game::RewardButtonView>()->IsEnable(); },
        10));
    ASSERT_EQ(Press("SkinShopRewardButton"), "");
    ASSERT_EQ(Press("SkinShopRewardButton"), "") << "a second press while the ad is pending";
    // The Watched event is shared by all who show rewarded ads and carries the caller's name. It
    // is raised while the shop waits for its own ad, the moment at which a listener that ignored
    // the name would unlock a skin.
    game->Resolve<game::IAdvertisingService>().Rewarded().Watched().Raise("upgrade_tank");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Key(game::SkinKeys::Owned(2, i)), -1) << "another caller's reward grants no skin";
    // Counts the legendary skins whose key is exactly 1; an absent key reads as -1 and adds
    // nothing.
    auto owned = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += Key(game::SkinKeys::Owned(2, i)) == 1;
        return n;
    };
    ASSERT_TRUE(game->RunUntil([&] { return owned() > 0; }, 60));
    // Two more seconds, so that a second skin from the second press would show up before the count
    // is checked.
    game->RunSeconds(2);
    EXPECT_EQ(owned(), 1) << "one ad, one skin";
    EXPECT_EQ(Key("SkinRarity"), 2) << "worn at once";
    EXPECT_EQ(Tokens(), 0);
}

TEST_F(Skins, AnAdWhoseWindowClosedBeforeItsRewardUnlocksNothing) {
    OpenShop(DataDir("reward-closed", 0));
    game::IRewardedAd& rewarded = game->Resolve<game::IAdvertisingService>().Rewarded();
    // Counted with the window open but before the press. The same sum after closing shows that the
    // shop took back each subscription it made for the ad.
    const size_t listeners = rewarded.Watched().HandlerCount() + rewarded.Hidden().HandlerCount();
    ASSERT_EQ(Press("SkinTabLegendary"), "");
    ASSERT_TRUE(game->RunUntil(
        [&] { return Button("SkinShopRewardButton").GetComponent<game::RewardButtonView>()->IsEnable(); },
        10));
    ASSERT_EQ(Press("SkinShopRewardButton"), "");
    // Closed in the frames before the ad covers the screen.
    ASSERT_EQ(Press("SkinShopCloseButton"), "");
    ASSERT_FALSE(Manager().IsOpen());
    EXPECT_EQ(rewarded.Watched().HandlerCount() + rewarded.Hidden().HandlerCount(), listeners);
    // This time the name is the shop's own, so nothing but the closed window keeps the reward from
    // unlocking a skin.
    rewarded.Watched().Raise("skin_shop");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Key(game::SkinKeys::Owned(2, i)), -1);
    EXPECT_EQ(Key("SkinRarity"), 0);
}

TEST_F(Skins, TheShownTabStandsOutFromTheOtherTwo) {
    OpenShop(DataDir("tabs", 0));
    const char* const tabs[] = {"SkinTabCommon", "SkinTabRare", "SkinTabLegendary"};
    const auto look = [&](int tab) {
        engine::SceneObject& button = Button(tabs[tab]);
        const engine::Color background =
            button.GetTransform().Parent()->GetSceneObject().GetComponent<engine::Image>()->Color;
        return std::make_pair(button.GetComponent<engine::Image>()->Color, background);
    };
    // The shop opens on the common tab, so starting with 1 makes each press a real change, and the
    // last one returns to the first tab.
    for (int shown : {1, 2, 0}) {
        SCOPED_TRACE(tabs[shown]);
        ASSERT_EQ(Press(tabs[shown]), "");
        // The other two tabs, counted round: with 1 shown they are 2 and 0, with 2 shown 0 and 1.
        const int other = (shown + 1) % 3, third = (shown + 2) % 3;
        EXPECT_EQ(look(other), look(third)) << "the tabs not shown look alike";
        EXPECT_NE(look(shown).first, look(other).first);
        EXPECT_NE(look(shown).second, look(other).second);
    }
}

TEST_F(Skins, WhileTheWindowIsOpenAnEntryDoesNothingAndTheCheckpointHintWaits) {
    engine::AppOptions options;
    options.AdsProfile = "nofill";
    game = std::make_unique<GameHarness>(DataDir("shop-at-checkpoint", 0), options);
    ASSERT_EQ(testing_support::ReachStartScreen(*game), "");
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    game::GameEnvironment* won = testing_support::WinIntoCheckpoint(*game);
    ASSERT_NE(won, nullptr);
    int entered = 0, left = 0;
    auto enteredToken = won->MilitaryBase().CommanderEnteredZone.Subscribe([&] { ++entered; });
    auto leftToken = won->MilitaryBase().CommanderExitZone.Subscribe([&] { ++left; });
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(*won, "SkinShop")), "");
    ASSERT_TRUE(Manager().IsOpen());
    // The rare tab serves as a marker. Opening the window again would show the common tab, and the
    // rare card looked up below would be gone.
    ASSERT_EQ(Press("SkinTabRare"), "");
    // The zone switched off and on around him reports him entering again.
    game::SkinShop& shop = won->MilitaryBase().SkinsShopTrigger();
    shop.Disable();
    game->RunFrames(2);
    shop.Enable();
    game->RunFrames(2);
    // Still the one entry from the walk: the zone's second report neither raised the base's event
    // again nor reopened the window.
    EXPECT_EQ(entered, 1);
    EXPECT_NE(Card(1, 0), nullptr) << "the window was not opened again on the common tab";
    auto& wait = game->Resolve<game::WaitCheckpointState>();
    // Long enough for the hint's timer to have started if nothing held it. It may start only once
    // he has left the zone, as checked after the walk to the flagpole.
    game->RunSeconds(12);
    EXPECT_FALSE(wait.TutorialTimer().IsStarted) << "he stands in the shop's zone all the while";
    EXPECT_EQ(left, 0);
    ASSERT_EQ(Press("SkinShopCloseButton"), "");
    EXPECT_NE(game->CanPress("SkinShopCloseButton"), "") << "the hidden window takes no press";
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(*won, "Flagpole")), "");
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(wait.TutorialTimer().IsStarted);
    // The handlers hold references to the two local counters, so they have to be removed before
    // the test returns.
    won->MilitaryBase().CommanderEnteredZone.Unsubscribe(enteredToken);
    won->MilitaryBase().CommanderExitZone.Unsubscribe(leftToken);
}

TEST_F(Skins, ACommanderBuysAndUnlocksSkinsInTheFirstBaseAndWearsTheLastAfterAReload) {
    const std::string dir = DataDir("visit", 60);
    StartScreen(dir);
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    game::GameEnvironment& first = testing_support::CurrentSegment(*game);
    const std::string shop = testing_support::BasePart(first, "SkinShop");
    ASSERT_EQ(game->WalkTo(testing_support::BasePart(first, "Flagpole"), 40), ""); // round the entry barrier
    // The result is left unchecked because reaching the zone opens the window, which takes the
    // input away; the open window is the proof of arrival.
    game->WalkTo(shop, 20);
    ASSERT_TRUE(Manager().IsOpen());
    EXPECT_FALSE(game->Resolve<game::IInputService>().IsEnable());
    auto& commander = game->Scene().FindObjectOfType<game::Commander>()->GetTransform();
    const engine::Vector3 stand = game->Scene().Find(shop + "/StandPoint")->GetTransform().Position();
    EXPECT_LT(glm::length(commander.Position() - stand), 0.3f);
    const engine::Vector3 facing = commander.Forward();
    // Both parts are minus the cosine of 45 degrees: he is turned along the diagonal between -x
    // and -z.
    EXPECT_NEAR(facing.x, -0.7071f, 0.05f);
    EXPECT_NEAR(facing.z, -0.7071f, 0.05f);
    game->RunSeconds(1.2);
    auto& camera = game->Scene().Find("Main Camera")->GetTransform();
    const engine::Vector3 view = game->Scene().Find(shop + "/CameraPoint")->GetTransform().Position();
    EXPECT_LT(glm::length(camera.Position() - view), 0.1f) << "the camera at the shop's view";

    ASSERT_EQ(Press("SkinProduct_0_1"), "");
    ASSERT_EQ(Press("SkinShopBuyButton"), "");
    // 60 tokens less the 50 for a common skin.
    EXPECT_EQ(Tokens(), 10);
    EXPECT_EQ(Body(), SkinMesh("Common1"));
    ASSERT_EQ(Press("SkinTabLegendary"), "");
    ASSERT_TRUE(game->RunUntil(
        [&] { return Button("SkinShopRewardButton").GetComponent<game::RewardButtonView>()->IsEnable(); },
        10));
    ASSERT_EQ(Press("SkinShopRewardButton"), "");
    ASSERT_TRUE(game->RunUntil([&] { return Key("SkinRarity") == 2; }, 60));
    // The test does not presume which legendary skin the ad gives, so it reads the index here and
    // uses it for the mesh now and again after the reload.
    const int legendary = Key("SkinIndex");
    EXPECT_EQ(Body(), SkinMesh("Legendary" + std::to_string(legendary)));
    ASSERT_EQ(game->PressWhenUncovered("SkinShopCloseButton"), "");
    EXPECT_FALSE(Manager().IsOpen());
    EXPECT_TRUE(game->Resolve<game::IInputService>().IsEnable());
    game->RunSeconds(1.5);
    // The camera and commander references belong to this scene and must not be used after the
    // reload that follows.
    EXPECT_GT(glm::length(camera.Position() - view), 3.0f) << "the camera follows him again";

    ASSERT_EQ(testing_support::ReachStartScreen(*game, false), ""); // the scene loaded anew
    EXPECT_EQ(Body(), SkinMesh("Legendary" + std::to_string(legendary))) << "worn after the reload";
    ASSERT_EQ(testing_support::StartPlaying(*game), "");
    Manager().Open();
    game->RunFrames(1);
    ASSERT_EQ(Press("SkinTabLegendary"), "");
    EXPECT_TRUE(Marked(2, legendary, "Picked")) << "the shop marks it equipped";
    ASSERT_EQ(Press("SkinTabCommon"), "");
    // Ownership and the equipped skin are stored apart: the common skin is still owned after the
    // reload although the legendary one is worn.
    EXPECT_TRUE(Card(0, 1)->Openned()) << "the bought skin stays owned";
    EXPECT_FALSE(Marked(0, 1, "Picked"));
}

// A skin part left unset in the scene fails the load naming the field and the file.
struct MissingSkinRef {
    // Becomes part of the test's name and of both dir names, so it must differ between rows and
    // hold only letters, digits or underscores, as gtest asks.
    const char* Name;
    const char* Object;
    const char* Component;
    // The key removed from the component in the scene file, and the name the error has to give.
    const char* Field;
};

struct MissingSkinRefs : ::testing::TestWithParam<MissingSkinRef> {};

TEST_P(MissingSkinRefs, FailTheLoadNamingTheFieldAndTheFile) {
    const MissingSkinRef& c = GetParam();
    // The edit is made in a copy of the content, so the files the other tests load stay untouched.
    testing_support::ContentCopy content(std::string("missing-skin-") + c.Name);
    content.Edit("scenes/Main.json", [&](nlohmann::json& file) {
        nlohmann::json& component = testing_support::ContentCopy::Component(
            testing_support::ContentCopy::Object(file, c.Object), c.Component);
        // erase returns how many keys it removed. The 1 proves that the scene did set this field,
        // so the failed load comes from its removal and not from a misspelt row.
        ASSERT_EQ(component.erase(c.Field), 1u);
    });
    engine::AppOptions options;
    options.ContentDir = content.Dir();
    GameHarness game(testing_support::FreshDataDir(std::string("missing-skin-") + c.Name), options);
    try {
        game.Load();
        // Reached only if the load accepted the damaged scene. An exception of another type is not
        // caught here and fails the test through gtest.
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        // Only the end of the path is looked for, since the rest depends on where the copy was
        // made.
        EXPECT_NE(e.File().find("scenes/Main.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(std::string(c.Field) + ": the field is not set"),
                  std::string::npos)
            << e.what();
    }
}

// The last argument names each test after its row; without it gtest would number them from 0, and
// a failure would not say which reference it concerns.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingSkinRefs,
    ::testing::Values(MissingSkinRef{"WeaponMesh", "Commander", "CommanderSkin", "_currentWeaponMesh"},
                      MissingSkinRef{"SkinMesh", "Commander", "CommanderSkin", "_currentSkinMesh"},
                      MissingSkinRef{"CardsContainer", "Canvas/SkinShopWindow", "SkinManager", "_container"},
                      MissingSkinRef{"CardTemplate", "Canvas/SkinShopWindow", "SkinManager",
                                     "_productTemplate"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
