#pragma once
// RewardReadinessPoll: the watch button's readiness poll of the screens that offer a rewarded ad.
// It shows on the button whether an ad is ready at once, then again every `period` seconds of
// game time (the wait stands still with the clock, so a full-screen ad that holds the clock holds
// the poll too), until it is stopped. Asking the rewarded unit is also what reloads it after a
// failed load.
//
// Start replaces the poll this object started before: however often its owner shows, one poll
// runs. A second one would ask the unit twice as often and reset the button out of step with the
// first.
#include <functional>

#include "engine/loop/Routine.h"
#include "game/core/ICoroutineRunner.h"

namespace game {

class RewardReadinessPoll {
public:
    // Seconds between two looks on the pop-ups' watch buttons.
    static constexpr float PopUpPeriod = 2.0f;

    RewardReadinessPoll(std::function<bool()> isReady, std::function<void(bool)> showReadiness, float period);
    RewardReadinessPoll(const RewardReadinessPoll&) = delete;
    RewardReadinessPoll& operator=(const RewardReadinessPoll&) = delete;

    // Starts the poll on `runner`, its first look now, after stopping the one this object runs.
    void Start(ICoroutineRunner& runner);
    // Stops the running poll, if any.
    void Stop();

    // The poll itself, for an owner that runs it among its own routines.
    static engine::Routine Polling(std::function<bool()> isReady, std::function<void(bool)> showReadiness,
                                   float period);

private:
    std::function<bool()> _isReady;
    std::function<void(bool)> _showReadiness;
    float _period;
    ICoroutineRunner* _runner = nullptr;
    engine::RoutineHandle _running{};
};

} // namespace game
