#pragma once
// AdLoadBackOff: the reload schedule of an ad unit after failed loads. Each failure in a row waits
// longer before the next load: 2, 4, 8, 16, 32, 64 s of game time, then 64 s for every further
// one; a load that succeeds starts the count again. The waits run on game time (they stand still
// while an ad holds the time scale at 0) and nothing cancels one once it runs, but each belongs
// to its back-off: when the unit that owns the back-off is freed (a scene reload), a pending
// reload is dropped and never calls into it.
#include <functional>
#include <memory>

#include "engine/loop/Task.h"

namespace game {

class AdLoadBackOff {
public:
    // `load` is the unit's own load request, called when a wait has run out.
    explicit AdLoadBackOff(std::function<void()> load) : _load(std::move(load)) {}
    AdLoadBackOff(const AdLoadBackOff&) = delete;
    AdLoadBackOff& operator=(const AdLoadBackOff&) = delete;

    // Counts a failed load and starts the wait before the next one.
    void OnLoadFailed();
    // A load succeeded: the next failure waits 2 s again.
    void OnLoaded() { _retryAttempt = 0; }
    int RetryAttempt() const { return _retryAttempt; }

    // Seconds waited after `attempt` failures in a row (attempt >= 1).
    static float WaitSeconds(int attempt);

private:
    engine::Task<> ReloadAfter(float seconds);

    std::function<void()> _load;
    int _retryAttempt = 0;
    // Owns the pending waits: they end with it.
    std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

} // namespace game
