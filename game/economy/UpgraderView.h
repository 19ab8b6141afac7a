#pragma once
// UpgraderView: one upgrade line on its panel: the level over the cap ("{0}/{1}"), the price, the
// buy-or-watch button and the segmented progress bar. Every price update of the line refreshes
// all four; UpdateButtonsView sets the button from the line's state (at the cap "MAX" and off;
// a rewarded level on offer "FREE" as an ad button; tokens enough the price on; else the price
// off) and the price label with it, so the price shown is the line's from the first frame the
// panel is seen. A click at the cap shakes the level label. Every part is required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/economy/TransactionFailedType.h"

namespace game {

class BuyOrRewardButtonView;
class Upgrader;
class UpgraderProgressBar;

class UpgraderView : public engine::Component {
public:
    static inline const char* MaxText = "MAX";
    static inline const char* FreeText = "FREE";
    // Content fields: "_upgrader", "_progressBar", "_currentLevel", "_price", "_buyButton".
    static void Reflect(engine::TypeBuilder<UpgraderView>& t);

    void UpdateButtonsView();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void ShowPrice();
    void OnUpgraded();
    void OnTransactionFailed(TransactionFailedType type);

    engine::Ref<Upgrader> _upgrader;
    engine::Ref<UpgraderProgressBar> _progressBar;
    engine::Ref<engine::Text> _currentLevel;
    engine::Ref<engine::Text> _price;
    engine::Ref<BuyOrRewardButtonView> _buyButton;
};

} // namespace game
