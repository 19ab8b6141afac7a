#include "game/ui/offers/OffersNotificationManager.h"

#include <algorithm>

#include "game/ui/offers/OfferNotification.h"
#include "game/world/LoadChecks.h"

namespace game {

void OffersNotificationManager::Reflect(engine::TypeBuilder<OffersNotificationManager>& t) {
    t.Field("_container", &OffersNotificationManager::_container)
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
}

void OffersNotificationManager::Remove(OfferNotification& offerButton) {
    const auto listed = [&](const engine::Ref<OfferNotification>& b) { return b == &offerButton; };
    const auto removed = std::remove_if(_offerButtons.begin(), _offerButtons.end(), listed);
    if (removed == _offerButtons.end()) return;
    // Every entry goes with the button: it is destroyed, and a destroyed button is never listed.
    _offerButtons.erase(removed, _offerButtons.end());
    engine::Destroy(offerButton.GetSceneObject());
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
