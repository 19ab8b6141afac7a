#pragma once
// TimedComponent: the base of the components that wait on a countdown of their own frame clock
// (a hit blink, an explosion, a dead body, the shield's cooldown). The Timer is ticked each frame
// with the game-time delta while the component is enabled and its object active, and its end
// reaches OnTimerEnded only while the component is enabled, so a disabled or inactive one waits
// where it was. Subclasses that override OnEnable, OnDisable or OnUpdate call these.
#include "engine/scene/Component.h"
#include "game/core/Timer.h"

namespace game {

class TimedComponent : public engine::Component {
protected:
    // (Re)starts the countdown.
    void StartTimer(float seconds) { _timer.Start(seconds); }
    // Stops the countdown without ending it.
    void StopTimer() { _timer.Stop(); }
    virtual void OnTimerEnded() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnCompleted() { OnTimerEnded(); }

    Timer _timer;
};

} // namespace game
