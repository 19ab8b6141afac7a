/*
 * Runs the shop window as a cycle: ShowCategory throws away the cards on show and rebuilds what
 * depends on them, and a purchase or a watched ad ends in that same rebuild. A card press equips a
 * skin or fills _purchase, which the buy press spends from; a reward press copies _reward into
 * _adSkin until the ad reports back. Construct has to run before Open, because the services it
 * stores are used without null checks. Within a rebuild the cards must exist before the reward is
 * drawn from them and before the buttons are shown or hidden.
 */
#include "game/economy/SkinManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/GridLayout.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/economy/SkinKeys.h"
#include "game/economy/TokensStackHelper.h"
#include "game/ui/RewardReadinessPoll.h"
#include "game/units/Commander.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {

// Indexed by rarity, 0 to 2. Open copies the array into _rarityColors, and ShowCategory reads the
// card colour from there.
constexpr std::array<engine::Color, CommanderSkin::RarityCount> RarityColors{
    engine::Color(0.23f, 0.78f, 0.36f, 1), engine::Color(0.2f, 0.43f, 0.81f, 1),
    engine::Color(0.91f, 0.8f, 0.26f, 1)};
constexpr engine::Color TabColor(0.44f, 0.29f, 0.74f, 1);
constexpr engine::Color ShownTabColor(0.6f, 0.4f, 1, 1);
constexpr engine::Color TabBackgroundColor(0.6f, 0.42f, 0.96f, 1);
constexpr engine::Color ShownTabBackgroundColor(0.87f, 0.76f, 1, 1);

// Content names by rarity, so that CheckLoaded can name the list whose length is wrong.
const char* const SpriteFields[CommanderSkin::RarityCount] = {"_commonSprites", "_rareSprites",
                                                              "_legendarySprites"};
const char* const MeshFields[CommanderSkin::RarityCount] = {"commonSkins", "rareSkins", "legendarySkins"};

} // namespace

void SkinManager::Reflect(engine::TypeBuilder<SkinManager>& t) {
    t.Field("skinShopWindow", &SkinManager::skinShopWindow)
        .Field("declineButton", &SkinManager::declineButton)
        .Field("_buyButton", &SkinManager::_buyButton)
        .Field("_rewardButton", &SkinManager::_rewardButton)
        .Field("categoryButton", &SkinManager::categoryButton)
        .Field("categoryButtonBackground", &SkinManager::categoryButtonBackground)
        .Field("_cameraMoveDuration", &SkinManager::_cameraMoveDuration, engine::AtLeast(0))
        .Field("_commander", &SkinManager::_commander)
        .Field("_skin", &SkinManager::_skin)
        .Field("_tokensMovePoint", &SkinManager::_tokensMovePoint)
        .Field("_productTemplate", &SkinManager::_productTemplate)
        .Field("_container", &SkinManager::_container)
        .Field("_commonSprites", &SkinManager::_commonSprites)
        .Field("_rareSprites", &SkinManager::_rareSprites)
        .Field("_legendarySprites", &SkinManager::_legendarySprites)
        .Field("_price", &SkinManager::_price, engine::AtLeast(0))
        .Field("_equippedCategory", &SkinManager::_equippedCategory, engine::Between(0, 2))
        .Field("_equippedIndex", &SkinManager::_equippedIndex, engine::AtLeast(0))
        .OnLoaded(&SkinManager::CheckLoaded);
}

// OnEnable indexes tabs 0 to 2 and the loop below reads mesh counts through _skin, so the sizes
// and references are checked ahead of that use.
void SkinManager::CheckLoaded() {
    RequireSet(*this, bool(skinShopWindow), "skinShopWindow");
    RequireSet(*this, bool(declineButton), "declineButton");
    RequireSet(*this, bool(_buyButton), "_buyButton");
    RequireSet(*this, bool(_rewardButton), "_rewardButton");
    RequireSet(*this, bool(_commander), "_commander");
    RequireSet(*this, bool(_skin), "_skin");
    RequireSet(*this, bool(_productTemplate), "_productTemplate");
    RequireSet(*this, bool(_container), "_container");
    if (categoryButton.size() != size_t(CommanderSkin::RarityCount))
        FailLoadCheck(*this, "categoryButton", "needs three tabs: common, rare, legendary");
    if (categoryButtonBackground.size() != size_t(CommanderSkin::RarityCount))
        FailLoadCheck(*this, "categoryButtonBackground",
                      "needs three tab backgrounds: common, rare, legendary");
    for (int i = 0; i < CommanderSkin::RarityCount; ++i) {
        RequireSet(*this, bool(categoryButton[size_t(i)]), "categoryButton");
        RequireSet(*this, bool(categoryButtonBackground[size_t(i)]), "categoryButtonBackground");
        // A picture without a mesh would sell a skin nobody can wear; a mesh without a picture
        // is a skin the shop never shows.
        const int pictures = int(Sprites(i).size());
        const int meshes = _skin->SkinCount(i);
        // Card i equips mesh i, so the counts must match: with 4 pictures and 3 meshes, card 3
        // would ask SetSkin for an index that has no mesh.
        if (pictures != meshes)
            FailLoadCheck(
                *this, SpriteFields[i],
                engine::Format("{0} pictures, but the commander's skin lists {1} meshes in \"{2}\": "
                               "each skin needs one of each, in the same order",
                               pictures, meshes, MeshFields[i]));
    }
}

void SkinManager::Construct(IAdvertisingService* advertising, ITokensStack* tokensStack,
                            ZorvikGames::Save::ISaveLoadService* saveLoadService, IInputService* inputService,
                            ICamera* camera) {
    _advertising = advertising;
    _tokensStack = tokensStack;
    // Only the storage's address is kept, so the storage must stay in place for as long as
    // purchases can be made.
    _commanderStorage = &saveLoadService->GetStorage<ZorvikGames::Save::CommanderStorage>();
    _inputService = inputService;
    _camera = camera;
}

// Each listener added here is removed in OnDisable; otherwise switching the object off and on
// would make one tap build a tab twice.
void SkinManager::OnEnable() {
    CanvasGroupExtensions::Hide(*skinShopWindow);
    declineButton->OnClick.AddListener(this, &SkinManager::Close);
    categoryButton[0]->OnClick.AddListener(this, &SkinManager::OnTab0);
    categoryButton[1]->OnClick.AddListener(this, &SkinManager::OnTab1);
    categoryButton[2]->OnClick.AddListener(this, &SkinManager::OnTab2);
}

void SkinManager::OnDisable() {
    if (auto* button = declineButton.Get()) button->OnClick.RemoveListener(this, &SkinManager::Close);
    // In tab order, so entry i is the method OnEnable added to button i. The loop runs to the size
    // of categoryButton, which CheckLoaded holds to three, the length of this array.
    void (SkinManager::*tabs[])() = {&SkinManager::OnTab0, &SkinManager::OnTab1, &SkinManager::OnTab2};
    for (size_t i = 0; i < categoryButton.size(); ++i)
        if (auto* button = categoryButton[i].Get()) button->OnClick.RemoveListener(this, tabs[i]);
    RemoveAdHandlers();
}

// Any value other than 0 or 1 yields the legendary list, so the range has to be checked by the
// caller, as ShowCategory does.
const std::vector<std::string>& SkinManager::Sprites(int rarity) const {
    return rarity == 0 ? _commonSprites : rarity == 1 ? _rareSprites : _legendarySprites;
}

// An empty result means not for sale: ShowButtons then hides the buy button and OnCardPressed
// binds no purchase.
std::optional<int> SkinManager::PriceOf(int rarity) {
    if (rarity == 0) return CommonPrice;
    if (rarity == 1) return RarePrice;
    return std::nullopt; // legendary skins are won, not sold
}

void SkinManager::Open() {
    CanvasGroupExtensions::Show(*skinShopWindow);
    _isOpen = true;
    _inputService->Disable();
    // Written before the tab is built, so that BuildCards already finds the starting skin owned.
    SkinKeys::SetOwned(0, 0);
    _rarityColors = RarityColors;
    ShowCategory(_equippedCategory);
    // Stopping the earlier poll first keeps a second Open without a Close between from leaving two
    // polls running.
    StopRoutine(_updatingRewardButtonStatus);
    _updatingRewardButtonStatus = StartRoutine(RewardReadinessPoll::Polling(
        [this] { return _advertising->Rewarded().CanShow(); },
        [this](bool isReadyShow) { _rewardButton->ShowReadiness(isReadyShow); }, RewardButtonPoll));
}

void SkinManager::Close() {
    // Without this guard a stray call would switch input on and move the camera although the shop
    // holds neither.
    if (!_isOpen) return;
    CanvasGroupExtensions::Hide(*skinShopWindow);
    _isOpen = false;
    _inputService->Enable();
    _camera->FollowCommander(_commander.Get());
    StopRoutine(_updatingRewardButtonStatus);
    _updatingRewardButtonStatus = {};
    // This also forgets the skin of a pending ad, so nothing is granted once the window has
    // closed.
    RemoveAdHandlers();
}

void SkinManager::TransformCameraViewPoint(engine::Transform& point) {
    _camera->MoveToPosition(point, _cameraMoveDuration, nullptr);
}

void SkinManager::ShowCategory(int index) {
    // Checked before any state changes, so a bad index leaves the tab on show as it was.
    if (index < 0 || index >= CommanderSkin::RarityCount)
        throw engine::ArgumentError(
            engine::Format("ShowCategory({0}): the tabs are 0 common, 1 rare, 2 legendary", index));
    _category = index;
    PaintTabs(index);
    const engine::Color color = _rarityColors[size_t(index)];
    _buyButton->GetSceneObject().SetActive(true);
    // A legendary tab has no price and leaves _price alone: coming from the rare tab the label
    // still reads BUY 100, on a button that ShowButtons then hides.
    if (const std::optional<int> price = PriceOf(index)) _price = *price;
    ShowBuyPrice();
    // Must come before BuildCards, which appends: leftover cards would shift the new ones away
    // from their skin's index.
    ClearCards();
    BuildCards(Sprites(index), color, index);
    PrepareRewardButton(index);
    ShowButtons(index);
}

// Repaints every tab, so the one shown before loses its highlight without having to be remembered.
void SkinManager::PaintTabs(int index) {
    for (int i = 0; i < CommanderSkin::RarityCount; ++i) {
        const bool shown = i == index;
        categoryButton[size_t(i)]->GetComponent<engine::Image>()->Color = shown ? ShownTabColor : TabColor;
        categoryButtonBackground[size_t(i)]->Color = shown ? ShownTabBackgroundColor : TabBackgroundColor;
    }
}

// The balance is read here only when a tab is built, so OnBuyPressed counts again. With 50 tokens
// and a price of 50 the comparison is false and the button is enabled.
void SkinManager::ShowBuyPrice() {
    const std::string label = engine::Format("BUY {0}", _price);
    if (_tokensStack->Count() < _price)
        _buyButton->Disable(label);
    else
        _buyButton->Enable(label);
}

void SkinManager::ClearCards() {
    for (const auto& card : currentItems)
        if (SkinProduct* gone = card.Get()) {
            // Out of the layout and of hit-testing now; the object itself goes at the frame's end.
            gone->GetSceneObject().SetActive(false);
            engine::Destroy(gone->GetSceneObject());
        }
    currentItems.clear();
    _purchase.reset();
    _buyButton->RemoveAllListeners();
}

void SkinManager::BuildCards(const std::vector<std::string>& sprites, const engine::Color& color,
                             int category) {
    // Asked anew at each build, so a SetSkin made just before, as in Unlocked, already shows in
    // these cards.
    const SkinId equipped = _skin->EquippedSkin();
    _equippedCategory = equipped.Rarity;
    _equippedIndex = equipped.Index;
    for (int i = 0; i < int(sprites.size()); ++i) {
        SkinProduct* card = engine::Instantiate(*_productTemplate, &_container->GetTransform());
        card->GetSceneObject().SetName(engine::Format("SkinProduct_{0}_{1}", category, i));
        currentItems.emplace_back(card);
        const bool isEquipped = category == _equippedCategory && i == _equippedIndex;
        // The equipped skin counts as owned even when its key is not set; otherwise the skin being
        // worn would show a lock.
        card->CreateProduct(color, sprites[size_t(i)], SkinKeys::IsOwned(category, i) || isEquipped,
                            isEquipped, category, i);
        const SkinId skin{category, i};
        // The pair is captured by value, so each handler keeps its own card's index after the loop
        // has moved on.
        card->Button().OnClick.AddListener([this, skin] { OnCardPressed(skin); }, this);
    }
    // The cards are pressable where they show from this frame on.
    if (auto* layout = _container->GetComponent<engine::GridLayout>()) layout->Arrange();
}

void SkinManager::PrepareRewardButton(int category) {
    std::vector<int> locked;
    for (int i = 0; i < int(currentItems.size()); ++i)
        if (!currentItems[size_t(i)]->Openned()) locked.push_back(i);
    // Cleared before the early return, so a fully owned tab keeps neither the listener nor the
    // reward of the tab before it.
    _rewardButton->RemoveAllListeners();
    _reward.reset();
    if (locked.empty()) return;
    // The draw picks a position in locked, not a card index: if cards 1 and 3 are locked, position
    // 1 gives skin 3. It relies on Range leaving out its upper bound, which is one past the last
    // position.
    _reward = SkinId{category, locked[size_t(engine::Random::Range(0, int(locked.size())))]};
    _rewardButton->Button().OnClick.AddListener(this, &SkinManager::OnRewardPressed);
}

// A legendary tab with a locked card shows the reward button alone; a tab with every card owned
// shows neither button.
void SkinManager::ShowButtons(int category) {
    bool anyLocked = false;
    for (const auto& card : currentItems)
        anyLocked = anyLocked || !card->Openned();
    _buyButton->GetSceneObject().SetActive(anyLocked && PriceOf(category).has_value());
    _rewardButton->GetSceneObject().SetActive(anyLocked);
}

// Returns null for a skin of another tab or an index beyond the cards on show, and OnCardPressed
// then ignores the press.
SkinProduct* SkinManager::CardAt(SkinId skin) const {
    if (skin.Rarity != _category || skin.Index < 0 || skin.Index >= int(currentItems.size())) return nullptr;
    return currentItems[size_t(skin.Index)].Get();
}

void SkinManager::OnCardPressed(SkinId skin) {
    SkinProduct* card = CardAt(skin);
    if (!card) return;
    // This branch leaves _purchase alone: after selecting locked card 2 and equipping owned card
    // 0, the buy button still buys card 2.
    if (card->Openned()) {
        // Nothing is rebuilt here. The marks move at once, while _equippedCategory and
        // _equippedIndex catch up at the next BuildCards.
        _skin->SetSkin(skin.Rarity, skin.Index);
        for (const auto& other : currentItems)
            other->Picked(other.Get() == card);
        return;
    }
    for (const auto& other : currentItems)
        other->Selected(other.Get() == card);
    // Otherwise each locked card tapped would add one more OnBuyPressed to the same button.
    _buyButton->RemoveAllListeners();
    _purchase.reset();
    if (const std::optional<int> price = PriceOf(skin.Rarity)) {
        // The price travels with the skin, so the amount spent does not depend on _price, which
        // serves the label.
        _purchase = Purchase{skin, *price};
        _buyButton->Button().OnClick.AddListener(this, &SkinManager::OnBuyPressed);
    }
}

void SkinManager::OnBuyPressed() {
    if (!_purchase) return;
    // A copy, because the rebuild inside Unlocked resets _purchase.
    const Purchase purchase = *_purchase;
    if (SkinKeys::IsOwned(purchase.Skin.Rarity, purchase.Skin.Index)) return;
    if (_tokensStack->Count() < purchase.Price) return;
    // The skin, the tokens it cost and the equipped pair are saved together.
    engine::PrefsTransaction bought;
    TokensStackHelper::PayAway(_tokensStack->Spend(purchase.Price), _tokensMovePoint.Get());
    SkinKeys::SetOwned(purchase.Skin.Rarity, purchase.Skin.Index);
    engine::Log::Info("{0}", SkinKeys::Owned(purchase.Skin.Rarity, purchase.Skin.Index));
    // Read after Spend, so the stored count is what remains: 120 tokens less a price of 50 stores
    // 70.
    _commanderStorage->CommanderData().TokensInStorage = _tokensStack->Count();
    _commanderStorage->Save();
    // Has to run before Commit, so that the change of equipped skin falls within the same
    // transaction.
    Unlocked(purchase.Skin);
    (void)bought.Commit();
}

void SkinManager::Unlocked(SkinId skin) {
    // The rebuilt tab shows it owned and equipped (and plays its unlock effect once).
    _skin->SetSkin(skin.Rarity, skin.Index);
    // If the player changed tabs while an ad was pending, this brings back the tab of the skin
    // just won. The rebuild also draws a new reward, so the old one cannot be offered again.
    ShowCategory(skin.Rarity);
}

void SkinManager::OnRewardPressed() {
    if (_adPending || !_reward) return;
    IRewardedAd& rewarded = _advertising->Rewarded();
    // The poll only refreshes the button's look at intervals, so readiness is asked again at the
    // press.
    if (!rewarded.CanShow()) return;
    _adPending = true;
    // Copied because a tab change during the ad redraws _reward, while the grant must go to the
    // skin offered at the press.
    _adSkin = _reward;
    rewarded.Show(AdPlacements::SkinShop.Type, AdPlacements::SkinShop.Placement);
    rewarded.Watched().Add(this, &SkinManager::OnRewardWatched);
    rewarded.Hidden().Add(this, &SkinManager::OnRewardHidden);
}

void SkinManager::OnRewardWatched(const std::string& placement) {
    if (placement != AdPlacements::SkinShop.Placement || !_adSkin) return;
    const SkinId skin = *_adSkin;
    // Emptied before the grant, so a repeated Watched finds nothing to give. _adPending stays true
    // until Hidden, which keeps a second ad from starting in between.
    _adSkin.reset();
    SkinKeys::SetOwned(skin.Rarity, skin.Index);
    Unlocked(skin);
}

void SkinManager::OnRewardHidden() {
    RemoveAdHandlers();
}

void SkinManager::RemoveAdHandlers() {
    // OnDisable and Close also come here with no ad running. The flag is set only after
    // _advertising has been used, so past this line the pointer is known to be set.
    if (!_adPending) return;
    _adPending = false;
    _adSkin.reset();
    IRewardedAd& rewarded = _advertising->Rewarded();
    rewarded.Watched().Remove(this, &SkinManager::OnRewardWatched);
    rewarded.Hidden().Remove(this, &SkinManager::OnRewardHidden);
}

} // namespace game
