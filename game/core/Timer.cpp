/*
 * Adds up deltas while started and raises Completed once per countdown.
 */
#include "game/core/Timer.h"

namespace game {

void Timer::Start(float time) {
    ElapsedTime = 0;
    Time = time;
    IsStarted = true;
}

void Timer::Tick(float deltaTime) {
    if (!IsStarted) return;
    ElapsedTime += deltaTime;
    if (Time <= ElapsedTime) {
        // Cleared before the event is raised, so that a handler calling Start leaves the new
        // countdown running.
        IsStarted = false;
        Completed.Raise();
    }
}

} // namespace game
