/*
 * Sells levels of one upgrade line, for tokens or for a watched ad. Both routes do the same work
 * inside a store transaction: raise the level, recompute the price, save the token count, then let
 * the derived line apply the level through OnUpgraded. SetLevel replays a saved level along the
 * same price and OnUpgraded steps but pays and saves nothing itself. Construct must run before any
 * of this, since the services are used without null checks.
 */
#include "game/economy/Upgrader.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/economy/TokensStackHelper.h"
#include "game/world/LoadChecks.h"

namespace game {

void Upgrader::Reflect(engine::TypeBuilder<Upgrader>& t) {
    t.Field("_price", &Upgrader::_price, engine::AtLeast(0))
        .Field("_maxPrice", &Upgrader::_maxPrice, engine::AtLeast(0))
        .Field("_priceMultiplier", &Upgrader::_priceMultiplier, engine::AtLeast(0))
        .Field("_maxLevels", &Upgrader::_maxLevels, engine::AtLeast(0))
        .Field("_tokensMovePoint", &Upgrader::_tokensMovePoint)
        .Field("_upgradeEffect", &Upgrader::_upgradeEffect)
        .Field("_upgradeButton", &Upgrader::_upgradeButton)
        .Field("_upgradePrices", &Upgrader::_upgradePrices, engine::AtLeast(0))
        .OnLoaded(&Upgrader::CheckLoaded);
}

void Upgrader::CheckLoaded() {
    RequireSet(*this, bool(_upgradeEffect), "_upgradeEffect");
    RequireSet(*this, bool(_upgradeButton), "_upgradeButton");
    // Upgrade and SetLevel index the table by level without a bounds check, so this check at load
    // is what keeps those reads inside it.
    RequireLevels(_upgradePrices.size(), "_upgradePrices");
}

void Upgrader::RequireLevels(size_t entries, const char* field) const {
    // Levels count from 0, so a cap of 15 needs 16 entries. _maxLevels is declared at least 0; a
    // negative value would wrap in the cast.
    if (entries < size_t(_maxLevels) + 1)
        FailLoadCheck(*this, field,
                      "has " + std::to_string(entries) + " entries; levels 0 to " +
                          std::to_string(_maxLevels) + " need " + std::to_string(_maxLevels + 1));
}

// This and RequireSetPart serve the RequireParts template, whose header doesn't include
// LoadChecks.h.
void Upgrader::RequireCount(size_t count, size_t needed, const char* field) const {
    if (count < needed)
        FailLoadCheck(*this, field,
                      "has " + std::to_string(count) + " parts; the line mounts " + std::to_string(needed));
}

void Upgrader::RequireSetPart(bool isSet, const char* field) const {
    RequireSet(*this, isSet, field);
}

// Keeps plain pointers, including one to the commander storage inside the save service, so all of
// them must outlive this line.
void Upgrader::Construct(IAdvertisingService* advertising, IAnalyticsService* analyticsService,
                         ZorvikGames::Save::ISaveLoadService* saveLoadService, ITokensStack* tokensStack) {
    _tokensStack = tokensStack;
    _commanderStorage = &saveLoadService->GetStorage<ZorvikGames::Save::CommanderStorage>();
    _advertising = advertising;
    AnalyticsService = analyticsService;
}

bool Upgrader::CanBuy() const {
    return _price <= float(_tokensStack->Count());
}

bool Upgrader::NeedShowReward() const {
    return _advertising->Rewarded().CanShow() && !CanBuy() && _currentLevel < _maxLevels &&
           _lastLevelWhenRewardShown != AnalyticsService->Level();
}

void Upgrader::OnEnable() {
    _upgradeButton->OnClick.AddListener(this, &Upgrader::OnUpgradeButtonClicked);
}

void Upgrader::OnDisable() {
    if (engine::Button* button = _upgradeButton.Get())
        button->OnClick.RemoveListener(this, &Upgrader::OnUpgradeButtonClicked);
}

void Upgrader::OnStart() {
    OnStarted();
}

void Upgrader::Upgrade() {
    // Reads the table at _currentLevel, so callers must set the new level first. With a table
    // entry of 40 and a cap price of 25 the price becomes 25.
    _price = std::min(_upgradePrices[size_t(_currentLevel)], _maxPrice);
    Upgraded.Raise();
}

void Upgrader::SetLevel(int currentLevel) {
    if (currentLevel < 0 || currentLevel > _maxLevels)
        throw engine::ArgumentError("Upgrader::SetLevel: level " + std::to_string(currentLevel) +
                                    " is outside 0 to " + std::to_string(_maxLevels) +
                                    "; bring a saved level in range before replaying it");
    // Set before the loop because Upgrade looks up the price by this field.
    _currentLevel = currentLevel;
    _price = _upgradePrices[size_t(currentLevel)];
    // The level doesn't change between passes, so each one computes the same price; the repeats
    // exist for the Upgraded event, raised three times for a saved level 3. Level 0 makes no pass
    // and keeps the table price set above.
    for (int i = 0; i < currentLevel; ++i)
        Upgrade();
    // Lower levels are applied too, because parts belong to particular levels: a saved 7 must also
    // pass through 3 and 6 to mount theirs.
    for (int level = 0; level <= currentLevel; ++level)
        OnUpgraded(level);
}

void Upgrader::OnUpgradeButtonClicked() {
    if (CanBuy()) {
        if (_currentLevel >= _maxLevels) {
            TransactionFailed.Raise(TransactionFailedType::CurrentLevelIsMax);
            return;
        }
        // The count the stack keeps and the level the station keeps are saved together.
        engine::PrefsTransaction purchase;
        ++_currentLevel;
        // Pays before Upgrade replaces _price with the following level's price. With a table of
        // 10, 20, 30 and a high enough cap price, a click at level 0 pays 10 and leaves the price
        // at 20.
        PayPurchase(int(_price));
        Upgrade();
        // Must follow the payment, since it stores the count the stack has at that moment.
        SaveTokensCount();
        // Stays inside the transaction so that the level saved in response to LevelChanged is
        // committed together with the token count.
        OnUpgraded(_currentLevel);
        (void)purchase.Commit();
        return;
    }
    if (NeedShowReward()) {
        IRewardedAd& rewarded = _advertising->Rewarded();
        // Two clicks before the ad covers the screen must not attach the handlers twice.
        RemoveAdHandlers();
        rewarded.Show(TypeAd(), Placement());
        rewarded.Watched().Add(this, &Upgrader::OnRewardWatched);
        rewarded.Hidden().Add(this, &Upgrader::OnRewardDismissed);
    }
    // Also reached after an ad was offered: the click itself bought nothing, and a level may
    // follow only once the ad has been watched.
    TransactionFailed.Raise(TransactionFailedType::NoMoney);
}

void Upgrader::PayPurchase(int price) {
    std::vector<Token*> tokens = _tokensStack->Spend(price);
    _upgradeEffect->Play();
    // The target is null when no move point is configured.
    TokensStackHelper::PayAway(tokens, _tokensMovePoint.Get());
}

void Upgrader::SaveTokensCount() {
    _commanderStorage->CommanderData().TokensInStorage = _tokensStack->Count();
    _commanderStorage->Save();
}

void Upgrader::OnRewardWatched(const std::string& placement) {
    RemoveAdHandlers();
    engine::Log::Info("watched");
    _lastLevelWhenRewardShown = AnalyticsService->Level();
    // Checked again here because the ad reports back later, and the report may carry another
    // placement.
    if (placement != Placement() || _currentLevel >= _maxLevels) return;
    engine::PrefsTransaction reward;
    // No payment is made on this route, so the tokens stay and _upgradeEffect doesn't play.
    ++_currentLevel;
    Upgrade();
    SaveTokensCount();
    OnUpgraded(_currentLevel);
    (void)reward.Commit();
    engine::Log::Info("Ended");
}

// Leaves _lastLevelWhenRewardShown unchanged, so after a dismissed ad the offer can appear again
// at the same game level.
void Upgrader::OnRewardDismissed() {
    RemoveAdHandlers();
}

// Also called when no handler is attached, as on a first offer, so it relies on Remove accepting
// that.
void Upgrader::RemoveAdHandlers() {
    IRewardedAd& rewarded = _advertising->Rewarded();
    rewarded.Watched().Remove(this, &Upgrader::OnRewardWatched);
    rewarded.Hidden().Remove(this, &Upgrader::OnRewardDismissed);
}

void Upgrader::SendSpent(const std::string& productName) {
    AnalyticsService->SendSoftSpent("Upgrade", productName, "Tokens", int(_price));
}

int Upgrader::PartIndexAt(int level) {
    // Level 6 gives 6 / 3 - 1 = 1, the second part; level 7 is not a multiple of 3 and gives -1.
    return level > 0 && level % 3 == 0 ? level / 3 - 1 : -1;
}

} // namespace game
