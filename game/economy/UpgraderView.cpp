/*
 * Shows one upgrade line and follows it through two events. Enabling subscribes to the line and
 * disabling unsubscribes; in between, a successful upgrade advances the bar and the level label, a
 * refused one may shake the label, and both end in UpdateButtonsView. The view keeps no level or
 * price of its own but reads them from the line at each refresh.
 */
#include "game/economy/UpgraderView.h"

#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "game/economy/Upgrader.h"
#include "game/economy/UpgraderProgressBar.h"
#include "game/ui/BuyOrRewardButtonView.h"
#include "game/ui/ValueFormatter.h"
#include "game/world/LoadChecks.h"

namespace game {
namespace {
// The level label's shake at a click at the cap.
constexpr float ShakeDuration = 0.2f;
constexpr float ShakeStrength = 20.0f;
constexpr engine::tween::ShakeOptions ShakeSettings{100, 90, false, true};
} // namespace

void UpgraderView::Reflect(engine::TypeBuilder<UpgraderView>& t) {
    t.Field("_upgrader", &UpgraderView::_upgrader)
        .Field("_progressBar", &UpgraderView::_progressBar)
        .Field("_currentLevel", &UpgraderView::_currentLevel)
        .Field("_price", &UpgraderView::_price)
        .Field("_buyButton", &UpgraderView::_buyButton)
        .OnLoaded(&UpgraderView::CheckLoaded);
}

void UpgraderView::CheckLoaded() {
    RequireSet(*this, bool(_upgrader), "_upgrader");
    RequireSet(*this, bool(_progressBar), "_progressBar");
    RequireSet(*this, bool(_currentLevel), "_currentLevel");
    RequireSet(*this, bool(_price), "_price");
    RequireSet(*this, bool(_buyButton), "_buyButton");
}

void UpgraderView::OnWake() {
    _currentLevel->SetText(engine::Format("0/{0}", _upgrader->MaxLevels()));
    ShowPrice();
}

void UpgraderView::OnEnable() {
    _upgrader->Upgraded.Add(this, &UpgraderView::OnUpgraded);
    _upgrader->TransactionFailed.Add(this, &UpgraderView::OnTransactionFailed);
}

void UpgraderView::OnDisable() {
    // A null line has nothing to unsubscribe from, so the view can be disabled after its line is
    // gone.
    if (Upgrader* upgrader = _upgrader.Get()) {
        upgrader->Upgraded.Remove(this, &UpgraderView::OnUpgraded);
        upgrader->TransactionFailed.Remove(this, &UpgraderView::OnTransactionFailed);
    }
}

void UpgraderView::ShowPrice() {
    // The cast drops a fraction before formatting, so 149.9 would be passed on as 149.
    // UpdateButtonsView casts the same way, which keeps label and button equal.
    _price->SetText(ValueFormatter::Format(int(_upgrader->Price())));
}

void UpgraderView::OnUpgraded() {
    _progressBar->Upgrade();
    _currentLevel->SetText(engine::Format("{0}/{1}", _upgrader->CurrentLevel(), _upgrader->MaxLevels()));
    UpdateButtonsView();
}

void UpgraderView::UpdateButtonsView() {
    ShowPrice();
    const std::string price = ValueFormatter::Format(int(_upgrader->Price()));
    // The order decides: the cap beats a reward, and a reward beats a purchase. At level 9 of 9
    // the button is off with "MAX" even if CanBuy would hold; at 3 of 9 with no reward and CanBuy
    // false it is off but still shows the price.
    if (_upgrader->CurrentLevel() >= _upgrader->MaxLevels())
        _buyButton->Disable(MaxText);
    else if (_upgrader->NeedShowReward())
        _buyButton->Enable(true, FreeText);
    else if (_upgrader->CanBuy())
        _buyButton->Enable(false, price);
    else
        _buyButton->Disable(price);
}

void UpgraderView::OnTransactionFailed(TransactionFailedType type) {
    if (type == TransactionFailedType::CurrentLevelIsMax) {
        engine::UiRect& label = *_currentLevel->GetComponent<engine::UiRect>();
        // Ends a shake left over from an earlier click, so that a second click within the 0.2
        // seconds does not stack a new shake on a displaced label.
        engine::tween::CompleteAll(&label);
        engine::tween::ShakeAnchorPos(label, ShakeDuration, ShakeStrength, ShakeSettings);
    }
    UpdateButtonsView();
}

} // namespace game
