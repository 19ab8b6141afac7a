/*
 * Steers the commander from the input axis at each physics step, and stops him as soon as input is
 * disabled.
 */
#include "game/units/Player.h"

namespace game {

Player::Player(ICommander* commander, IInputService* inputDevice) : _commander(commander), _inputDevice(inputDevice) {
    _inputDevice->Disabled().Add(this, &Player::OnInputDisabled);
}

void Player::OnInputDisabled() {
    if (ICommander* commander = _commander.Get()) commander->StopMovement();
}

void Player::FixedTick() {
    ICommander* commander = _commander.Get();
    if (!commander || !_inputDevice->IsEnable() || commander->IsDead()) return;
    const engine::Vector2 axis = _inputDevice->Axis();
    // Both sides are squared, so the dead zone's radius is 0.01. Beyond it an axis of (0.3, 0.4)
    // becomes the direction (0.6, 0, 0.8).
    if (axis.x * axis.x + axis.y * axis.y <= DeadZone) {
        commander->StopMovement();
        return;
    }
    _moveDirection = engine::math::Normalize(engine::Vector3(axis.x, 0, axis.y));
    commander->Move(_moveDirection);
}

} // namespace game
