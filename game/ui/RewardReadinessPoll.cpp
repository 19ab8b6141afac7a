#include "game/ui/RewardReadinessPoll.h"

#include <utility>

#include "game/core/Yielder.h"

namespace game {

RewardReadinessPoll::RewardReadinessPoll(std::function<bool()> isReady,
                                         std::function<void(bool)> showReadiness, float period)
    : _isReady(std::move(isReady)), _showReadiness(std::move(showReadiness)), _period(period) {
}

void RewardReadinessPoll::Start(ICoroutineRunner& runner) {
    Stop();
    _runner = &runner;
    _running = runner.StartCoroutine(Polling(_isReady, _showReadiness, _period));
}

// A handle whose poll was stopped already names no routine any more: stopping it again is a no-op.
void RewardReadinessPoll::Stop() {
    if (_running) _runner->StopCoroutine(_running);
}

engine::Routine RewardReadinessPoll::Polling(std::function<bool()> isReady,
                                             std::function<void(bool)> showReadiness, float period) {
    for (;;) {
        showReadiness(isReady());
        co_await Yielder::WaitForSeconds(period);
    }
}

} // namespace game
