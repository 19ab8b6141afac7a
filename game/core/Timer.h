#pragma once
// Timer: a countdown owned and ticked by its holder. It completes on the first tick at which the
// elapsed time reaches its length (a length of 0 completes on the next tick, even with a delta of
// 0); the overshoot is not carried. A Completed handler may restart it.
#include "engine/core/Event.h"

namespace game {

class Timer {
public:
    float Time = 0;
    float ElapsedTime = 0;
    bool IsStarted = false;
    engine::Event<> Completed;

    void Start(float time);
    void Tick(float deltaTime);
    // Stops without completing; ElapsedTime keeps its value.
    void Stop() { IsStarted = false; }
};

} // namespace game
