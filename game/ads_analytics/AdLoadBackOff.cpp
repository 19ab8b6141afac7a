/*
 * Turns a failed load into a doubling, capped wait that ends in the stored load callback.
 */
#include "game/ads_analytics/AdLoadBackOff.h"

#include <algorithm>

namespace game {

float AdLoadBackOff::WaitSeconds(int attempt) {
    // Clamping bounds the shift: attempt 9 gives 1 << 6 = 64.
    return float(1 << std::clamp(attempt, 0, 6));
}

void AdLoadBackOff::OnLoadFailed() {
    ++_retryAttempt;
    // Must be open when the task starts, to tie it to _lifetime.
    engine::TaskOwnerScope owner(engine::TaskOwner::ForToken(_lifetime, typeid(AdLoadBackOff)));
    ReloadAfter(WaitSeconds(_retryAttempt)).Forget();
}

engine::Task<> AdLoadBackOff::ReloadAfter(float seconds) {
    co_await engine::Delay(int(seconds * 1000.0f));
    _load();
}

} // namespace game
