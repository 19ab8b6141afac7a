#include "game/ui/offers/OffersNotificationManager.h"

#include <algorithm>

#include "engine/ui/UiRect.h"
#include "game/ui/offers/OfferNotification.h"
#include "game/world/LoadChecks.h"

namespace game {

void OffersNotificationManager::Reflect(engine::TypeBuilder<OffersNotificationManager>& t) {
    t.Field("_container", &OffersNotificationManager::_container)
        .Field("_spacing", &OffersNotificationManager::_spacing, engine::AtLeast(0))
        .OnLoaded(&OffersNotificationManager::CheckLoaded);
}

void OffersNotificationManager::CheckLoaded() {
    RequireSet(*this, bool(_container), "_container");
}

void OffersNotificationManager::OnWake() {
    if (!_instance) _instance = this;
}

void OffersNotificationManager::Add(OfferNotification& offerButton) {
    _offerButtons.emplace_back(&offerButton);
    Arrange();
}

void OffersNotificationManager::Remove(OfferNotification& offerButton) {
    const auto listed = [&](const engine::Ref<OfferNotification>& b) { return b == &offerButton; };
    const auto removed = std::remove_if(_offerButtons.begin(), _offerButtons.end(), listed);
    if (removed == _offerButtons.end()) return;
    // Every entry goes with the button: it is destroyed, and a destroyed button is never listed.
    _offerButtons.erase(removed, _offerButtons.end());
    engine::Destroy(offerButton.GetSceneObject());
    Arrange();
}

void OffersNotificationManager::Arrange() {
    float top = 0;
    std::vector<const OfferNotification*> placed;
    for (const engine::Ref<OfferNotification>& button : _offerButtons) {
        OfferNotification* live = button.Get();
        if (!live || std::find(placed.begin(), placed.end(), live) != placed.end()) continue;
        placed.push_back(live);
        auto* rect = live->GetComponent<engine::UiRect>();
        if (!rect) continue;
        rect->AnchorMin = rect->AnchorMax = rect->Pivot = engine::Vector2(0.5f, 1.0f);
        rect->AnchoredPosition = engine::Vector2(0, -top);
        top += rect->SizeDelta.y + _spacing;
    }
}

void OffersNotificationManager::RemoveAll() {
    // A copy: the walk must not run over the list it empties. Remove takes every entry of a
    // button, so a button listed twice is met live once and destroyed once.
    const std::vector<engine::Ref<OfferNotification>> buttons = _offerButtons;
    for (const engine::Ref<OfferNotification>& button : buttons)
        if (OfferNotification* live = button.Get()) Remove(*live);
    _offerButtons.clear();
}

} // namespace game
