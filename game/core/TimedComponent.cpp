/*
 * Listens to its timer's completion only between OnEnable and OnDisable, and advances the
 * countdown from its own update.
 */
#include "game/core/TimedComponent.h"

#include "engine/loop/Time.h"

namespace game {

void TimedComponent::OnEnable() {
    _timer.Completed.Add(this, &TimedComponent::OnCompleted);
}

void TimedComponent::OnDisable() {
    _timer.Completed.Remove(this, &TimedComponent::OnCompleted);
}

void TimedComponent::OnUpdate() {
    _timer.Tick(engine::Time::DeltaTime());
}

} // namespace game
