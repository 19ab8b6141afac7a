#include "game/shells/WorldShells.h"

namespace game {

namespace {
engine::Ref<OffersNotificationManager> g_offers;
} // namespace

OffersNotificationManager* OffersNotificationManager::Instance() { return g_offers.Get(); }

void OffersNotificationManager::OnWake() {
    // The first live one stays registered; the previous scene's reads as none after a reload.
    if (!g_offers) g_offers = this;
}

} // namespace game
