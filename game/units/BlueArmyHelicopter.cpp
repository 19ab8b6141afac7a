/*
 * Builds the helicopter's state machine over its own parts and the given route, then does little
 * more than switch states. The content loader fills the fields and CheckLoaded tests them, Init
 * stores the route and creates the machine and its states, and the start, stop and fuel calls each
 * enter one state. Those calls use the machine without a test, so Init has to come first; Tick
 * alone accepts that there is no machine yet.
 */
#include "game/units/BlueArmyHelicopter.h"

#include "game/core/StateMachine.h"
#include "game/units/AttackZone.h"
#include "game/units/HelicopterAttackState.h"
#include "game/units/HelicopterFuelEndedState.h"
#include "game/units/HelicopterIdleState.h"
#include "game/units/HelicopterMovementState.h"
#include "game/units/Movement.h"
#include "game/units/Weapon.h"
#include "game/world/AudioPlayer.h"
#include "game/world/LoadChecks.h"
#include "game/world/Rotator.h"
#include "game/world/Waypath.h"

namespace game {

void BlueArmyHelicopter::Reflect(engine::TypeBuilder<BlueArmyHelicopter>& t) {
    t.Field("_movement", &BlueArmyHelicopter::_movement)
        .Field("_attackZone", &BlueArmyHelicopter::_attackZone)
        .Field("_weapon", &BlueArmyHelicopter::_weapon)
        .Field("_bodyTransform", &BlueArmyHelicopter::_bodyTransform)
        .Field("_rotators", &BlueArmyHelicopter::_rotators)
        .Field("_sound", &BlueArmyHelicopter::_sound)
        .Field("_moveToHeliportSpeed", &BlueArmyHelicopter::_moveToHeliportSpeed)
        .OnLoaded(&BlueArmyHelicopter::CheckLoaded);
}

// Defined here, like the destructor, because the header only forward-declares the state types and
// unique_ptr needs them complete to delete them.
BlueArmyHelicopter::BlueArmyHelicopter() = default;
// A copy made from the template is not yet given a route: its states come with its own Init.
BlueArmyHelicopter::BlueArmyHelicopter(const BlueArmyHelicopter& other)
    : Component(other), _movement(other._movement), _attackZone(other._attackZone), _weapon(other._weapon),
      _bodyTransform(other._bodyTransform), _rotators(other._rotators), _sound(other._sound),
      _moveToHeliportSpeed(other._moveToHeliportSpeed) {
}
BlueArmyHelicopter::~BlueArmyHelicopter() = default;

void BlueArmyHelicopter::CheckLoaded() {
    RequireSet(*this, bool(_movement), "_movement");
    RequireSet(*this, bool(_attackZone), "_attackZone");
    RequireSet(*this, bool(_weapon), "_weapon");
    RequireSet(*this, bool(_bodyTransform), "_bodyTransform");
    RequireSet(*this, bool(_sound), "_sound");
    // An empty list passes, but each listed rotator must be set; the index goes into the name, so
    // an unset third entry is checked as "_rotators[2]".
    for (size_t i = 0; i < _rotators.size(); ++i)
        RequireSet(*this, bool(_rotators[i]), "_rotators[" + std::to_string(i) + "]");
}

void BlueArmyHelicopter::Init(Waypath& waypath) {
    _waypath = &waypath;
    RegisterStates();
}

void BlueArmyHelicopter::RegisterStates() {
    engine::Transform& body = _bodyTransform->GetTransform();
    // The machine is made before the states because three of them take a reference to it.
    _stateMachine = std::make_unique<StateMachine>();
    _movementState =
        std::make_unique<HelicopterMovementState>(*_stateMachine, *_movement, *_waypath, body, *_attackZone);
    _fuelEndedState = std::make_unique<HelicopterFuelEndedState>(*_stateMachine, *_movement, *_waypath, body);
    _attackState = std::make_unique<HelicopterAttackState>(*_stateMachine, *_attackZone, *_weapon, body);
    _idleState = std::make_unique<HelicopterIdleState>(*_movement, body, _rotators, *_sound);
    // The machine is given raw pointers; the unique_ptr members keep the ownership.
    _stateMachine->Register(_movementState.get());
    _stateMachine->Register(_fuelEndedState.get());
    _stateMachine->Register(_attackState.get());
    _stateMachine->Register(_idleState.get());
}

void BlueArmyHelicopter::StartMovement() {
    _stateMachine->Enter<HelicopterMovementState>();
    _isAlive = true;
}

void BlueArmyHelicopter::StopMovement() {
    _stateMachine->Enter<HelicopterIdleState>();
}

void BlueArmyHelicopter::EndFuel() {
    // The speed changes before the state is entered, so the state's entry already finds the
    // heliport speed in place.
    _movement->ChangeSpeed(_moveToHeliportSpeed);
    _stateMachine->Enter<HelicopterFuelEndedState>();
    _isAlive = false;
}

void BlueArmyHelicopter::Tick() {
    if (_stateMachine) _stateMachine->Tick();
}

} // namespace game
