/*
 * Flies the route point by point through HelicopterFlight and enters the idle state at its end. No
 * attack zone is consulted.
 */
#include "game/units/HelicopterFuelEndedState.h"

#include "game/units/HelicopterFlight.h"
#include "game/units/HelicopterIdleState.h"

namespace game {

HelicopterFuelEndedState::HelicopterFuelEndedState(IStateMachine& stateMachine, Movement& movement,
                                                   Waypath& waypath, engine::Transform& transform)
    : _stateMachine(stateMachine), _movement(movement), _waypath(waypath), _transform(transform) {
}

void HelicopterFuelEndedState::Tick(float) {
    if (!HelicopterFlight::AdvanceRoute(_waypath, _transform, _movement)) {
        _stateMachine.Enter<HelicopterIdleState>();
        // AdvanceRoute has already stopped the movement; without this return, FlyToCurrentPoint
        // would command it again.
        return;
    }
    HelicopterFlight::FlyToCurrentPoint(_waypath, _transform, _movement, _rotationSpeed);
}

} // namespace game
