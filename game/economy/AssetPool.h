#pragma once
// AssetPool: which loot a boss carries, decided from the game level (IAnalyticsService.Level) in
// its start step. Below level 13 the boss drops a skin card; at levels 3, 6, 9 and 12 it takes its
// card content, reward content and multiplier from its arrays (SetConfigs (0, 0), (1, 0), (2, 1),
// (3, 2)), at the other levels below 13 the skin dropper keeps its own content; from level 13 on
// it drops no card and takes (3, 2).
//
// SetConfigs checks its indices: past the card contents (or an empty entry) it logs "Skin config
// not exist", past the reward contents or the multipliers (or an empty entry) "Reward config not
// exist", and leaves both droppers as they were. The reward content and multiplier are stored on
// the token dropper and read by nothing. Both droppers are required (checked when content loads).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class BossSkinDropper;
class BossTokensDropper;
class IAnalyticsService;
class RewardPopUpContent;
class SkinCardContent;

class AssetPool : public engine::Component {
public:
    // Content fields: "skinCardContents", "rewardPopUpContents", "multipliers", "_skinDropper",
    // "_tokenDropper".
    static void Reflect(engine::TypeBuilder<AssetPool>& t);
    void Construct(IAnalyticsService* analyticsService);
    // The first level at which bosses drop no skin card.
    static constexpr int NoCardFromLevel = 13;

    void SetConfigs(int cardIndex, int rewardIndex);

    std::vector<engine::Ref<SkinCardContent>> skinCardContents;
    std::vector<engine::Ref<RewardPopUpContent>> rewardPopUpContents;
    std::vector<int> multipliers;

protected:
    void OnStart() override;

private:
    void CheckLoaded();

    engine::Ref<BossSkinDropper> _skinDropper;
    engine::Ref<BossTokensDropper> _tokenDropper;
    IAnalyticsService* _analyticsService = nullptr;
};

} // namespace game
