#pragma once
// Upgrader: one upgrade line (the tank's armor, attack or speed, the commander's attack) on an
// upgrade panel, with its buy button, price table, level cap and tables of effect values; the
// four lines derive from it. A click buys the next level for tokens from the commander's stack;
// when they do not suffice and a rewarded ad is ready, the same click offers the next level for
// watching it, once per game level number and line. Each new level applies its values at once,
// mounts the parts of its level and raises LevelChanged, which the owning station saves; the
// station applies the saved level once at start-up through SetLevel.
//
// Rules:
// - Levels run from 0 to MaxLevels and never fall; the price is always the next level's:
//   min(table entry, the cap price), except level 0's as SetLevel leaves it (uncapped).
// - Every table has an entry per level, 0 to MaxLevels, and no effect value is negative: both are
//   content errors when content loads.
// - A purchase writes the carried count and the new level in one store transaction, so they are
//   durable together or not at all; so does a rewarded level.
// - One rewarded offer per line at a time: a click that shows the ad first removes this line's ad
//   handlers if they are still attached, so one Watched raises it by one level at most, and only
//   below the cap. Any Watched uses up the line's reward for the current level number, whatever
//   its placement; that limit is not saved.
// - The button's look is only a look: every click reaches the line, and one that buys nothing
//   raises TransactionFailed.
//
// The stack, the ad and analytics facades and the commander record come from the container.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TransactionFailedType.h"
#include "game/economy/UpgradeEffect.h"

namespace game {

class Upgrader : public engine::Behaviour {
public:
    // Content fields: "_price", "_maxPrice", "_priceMultiplier" (read by nothing), "_maxLevels",
    // "_tokensMovePoint" (may be unset), "_upgradeEffect", "_upgradeButton", "_upgradePrices".
    static void Reflect(engine::TypeBuilder<Upgrader>& t);
    void Construct(IAdvertisingService* advertising, IAnalyticsService* analyticsService,
                   ZorvikGames::Save::ISaveLoadService* saveLoadService, ITokensStack* tokensStack);

    float Price() const { return _price; }
    int MaxLevels() const { return _maxLevels; }
    int CurrentLevel() const { return _currentLevel; }
    bool IsMaxLevel() const { return _currentLevel >= _maxLevels; }
    // Price <= the stack's count.
    bool CanBuy() const;
    // A rewarded ad is ready, the tokens do not suffice, the line is below its cap and has not
    // used its reward at this level number.
    bool NeedShowReward() const;

    // Applies a saved level (0 to MaxLevels; the stations bring it in range): the price of that
    // level, then L price updates (each raising Upgraded), then OnUpgraded for every level from 0
    // to L in order.
    void SetLevel(int currentLevel);

    // Raised by every price update.
    engine::Event<> Upgraded;
    // Raised by a click that bought nothing.
    engine::Event<TransactionFailedType> TransactionFailed;

protected:
    Upgrader() = default;
    virtual std::string TypeAd() const = 0;
    virtual std::string Placement() const = 0;
    virtual void OnStarted() {}
    // Applies `level`'s values, mounts its part, reports and raises LevelChanged (each line).
    virtual void OnUpgraded(int currentLevel) = 0;

    // The "soft_spend" report of a new level, with the line's price now.
    void SendSpent(const std::string& productName);
    // The part index of `level` when it is a part level (3, 6, 9, ...: 0, 1, 2, ...), else -1.
    static int PartIndexAt(int level);
    // Fails the content load unless `table` has an entry for every level from 0 to MaxLevels.
    void RequireLevels(size_t entries, const char* field) const;
    // Fails the content load unless every one of at least `needed` parts is set.
    template <class T>
    void RequireParts(const std::vector<engine::Ref<T>>& parts, size_t needed, const char* field) {
        RequireCount(parts.size(), needed, field);
        for (const auto& part : parts)
            RequireSetPart(bool(part), field);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    IAnalyticsService* AnalyticsService = nullptr;

private:
    void CheckLoaded();
    void RequireCount(size_t count, size_t needed, const char* field) const;
    void RequireSetPart(bool isSet, const char* field) const;
    void Upgrade();
    void OnUpgradeButtonClicked();
    void PayPurchase(int price);
    void SaveTokensCount();
    void OnRewardWatched(const std::string& placement);
    void OnRewardDismissed();
    void RemoveAdHandlers();

    float _price = 1.0f;
    float _maxPrice = 0.0f;
    float _priceMultiplier = 1.25f;
    int _maxLevels = 15;
    engine::Ref<engine::SceneObject> _tokensMovePoint;
    engine::Ref<UpgradeEffect> _upgradeEffect;
    engine::Ref<engine::Button> _upgradeButton;
    std::vector<float> _upgradePrices;
    ITokensStack* _tokensStack = nullptr;
    IAdvertisingService* _advertising = nullptr;
    ZorvikGames::Save::CommanderStorage* _commanderStorage = nullptr;
    int _lastLevelWhenRewardShown = -1;
    int _currentLevel = 0;
};

} // namespace game
