/*
 * Chooses a boss's loot once, at its start step, from the level the analytics service reports.
 * OnStart first tells the skin dropper whether it may drop, then looks for a row of indices for
 * that level. SetConfigs turns such a row into content for the two droppers. Construct must have
 * supplied the service before the start step, or OnStart throws.
 */
#include "game/economy/AssetPool.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ads_analytics/IAnalyticsService.h"
#include "game/economy/BossSkinDropper.h"
#include "game/economy/BossTokensDropper.h"
#include "game/economy/SkinCardContent.h"
#include "game/ui/RewardPopUpContent.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {

struct LevelLoot {
    int Level, CardIndex, RewardIndex;
};
// The levels whose loot comes from the pool's arrays.
constexpr LevelLoot LootByLevel[] = {{3, 0, 0}, {6, 1, 0}, {9, 2, 1}, {12, 3, 2}};
// OnStart reads only the two indices of this row; its level is not compared with anything.
constexpr LevelLoot LootFromNoCardLevel{AssetPool::NoCardFromLevel, 3, 2};

// The sign is tested first, since a negative index cast to size_t would become a huge number.
template <class T> bool Holds(const std::vector<T>& list, int i) {
    return i >= 0 && size_t(i) < list.size();
}

} // namespace

void AssetPool::Reflect(engine::TypeBuilder<AssetPool>& t) {
    t.Field("skinCardContents", &AssetPool::skinCardContents)
        .Field("rewardPopUpContents", &AssetPool::rewardPopUpContents)
        .Field("multipliers", &AssetPool::multipliers)
        .Field("_skinDropper", &AssetPool::_skinDropper)
        .Field("_tokenDropper", &AssetPool::_tokenDropper)
        .OnLoaded(&AssetPool::CheckLoaded);
}

void AssetPool::CheckLoaded() {
    RequireSet(*this, bool(_skinDropper), "_skinDropper");
    RequireSet(*this, bool(_tokenDropper), "_tokenDropper");
}

void AssetPool::Construct(IAnalyticsService* analyticsService) {
    _analyticsService = analyticsService;
}

void AssetPool::OnStart() {
    if (!_analyticsService)
        throw engine::NullReferenceError("AssetPool on '" + GetSceneObject().Path() +
                                         "' has no analytics service: make it with InstantiateWithInjection");
    const int level = _analyticsService->Level();
    // Level 12 gives true and 13 gives false. This is set before the configs, so it holds even
    // when SetConfigs refuses its indices.
    RequiredPart(_skinDropper, *this, "AssetPool", "_skinDropper").CanDrop(level < NoCardFromLevel);
    if (level >= NoCardFromLevel) {
        SetConfigs(LootFromNoCardLevel.CardIndex, LootFromNoCardLevel.RewardIndex);
        return;
    }
    // Level 9 finds {9, 2, 1}: card content 2, with reward content and multiplier 1. Level 5
    // matches no row, so SetConfigs is not called.
    for (const LevelLoot& loot : LootByLevel)
        if (loot.Level == level) SetConfigs(loot.CardIndex, loot.RewardIndex);
}

void AssetPool::SetConfigs(int cardIndex, int rewardIndex) {
    const std::string where = "AssetPool on '" + GetSceneObject().Path() + "'";
    if (!Holds(skinCardContents, cardIndex) || !skinCardContents[size_t(cardIndex)]) {
        engine::Log::Error("Skin config not exist: {0} has no skinCardContents[{1}]", where, cardIndex);
        return;
    }
    // The reward index must fit both lists: with three reward contents but two multipliers, index
    // 2 is refused. Both checks come before the first setter, so the droppers never get half a
    // configuration.
    if (!Holds(rewardPopUpContents, rewardIndex) || !rewardPopUpContents[size_t(rewardIndex)] ||
        !Holds(multipliers, rewardIndex)) {
        engine::Log::Error(
            "Reward config not exist: {0} has no rewardPopUpContents[{1}] and multipliers[{1}]", where,
            rewardIndex);
        return;
    }
    RequiredPart(_skinDropper, *this, "AssetPool", "_skinDropper")
        .SetSkinConfig(skinCardContents[size_t(cardIndex)].Get());
    RequiredPart(_tokenDropper, *this, "AssetPool", "_tokenDropper")
        .SetReward(rewardPopUpContents[size_t(rewardIndex)].Get(), float(multipliers[size_t(rewardIndex)]));
}

} // namespace game
