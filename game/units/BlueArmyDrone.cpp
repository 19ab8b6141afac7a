/*
 * Runs a drone as three states, patrol, movement to a target and attack, which share one state
 * machine, one body and one attack zone. Init has to be called to supply the route and the zone;
 * until then there is no machine and updates do nothing. After it, each update ticks the machine,
 * starting in patrol.
 */
#include "game/units/BlueArmyDrone.h"

#include "game/core/Required.h"
#include "game/world/LoadChecks.h"

namespace game {

void BlueArmyDrone::Reflect(engine::TypeBuilder<BlueArmyDrone>& t) {
    t.Field("_movement", &BlueArmyDrone::_movement)
        .Field("_weapon", &BlueArmyDrone::_weapon)
        .Field("_bodyTransform", &BlueArmyDrone::_bodyTransform)
        .Field("_materialChanger", &BlueArmyDrone::_materialChanger)
        .OnLoaded(&BlueArmyDrone::ValidateLoaded);
}

void BlueArmyDrone::ValidateLoaded() {
    // The states hold these parts for the drone's whole life: they must go with the drone.
    auto requirePart = [this](const engine::Component* part, const char* field) {
        RequireSet(*this, part, field);
        // Dereferences the part, so it relies on the null check before it.
        RequireOnOrUnder(*part, *this, field);
    };
    requirePart(_movement.Get(), "_movement");
    requirePart(_weapon.Get(), "_weapon");
    requirePart(_materialChanger.Get(), "_materialChanger");
    RequireSet(*this, bool(_bodyTransform), "_bodyTransform");
    RequireOnOrUnder(*_bodyTransform, *this, "_bodyTransform");
}

// Copies only the references to parts. The machine and the states are left out because the
// originals are bound to the other drone's body and machine, so a copy needs its own Init before
// it does anything.
BlueArmyDrone::BlueArmyDrone(const BlueArmyDrone& other)
    : engine::Behaviour(other),
      _movement(other._movement),
      _weapon(other._weapon),
      _bodyTransform(other._bodyTransform),
      _materialChanger(other._materialChanger) {}

BlueArmyDrone::~BlueArmyDrone() = default;

void BlueArmyDrone::Init(DronePatrolWaypath* waypath, AttackZone* attackZone) {
    const std::string who = TypeName() + " on '" + GetSceneObject().Path() + "'";
    Required(waypath, who, "the patrol route handed to Init");
    Required(attackZone, who, "the attack zone handed to Init");
    // Init may be called again: the old machine is disposed before the new route and zone are
    // stored and a fresh set of states is built.
    DisposeStates();
    _waypath = waypath;
    _attackZone = attackZone;
    RegisterStates();
}

void BlueArmyDrone::RegisterStates() {
    engine::Transform& body = _bodyTransform->GetTransform();
    // Made first, since each state's constructor takes a reference to it.
    _stateMachine = std::make_unique<StateMachine>();
    _movementToTarget =
        std::make_unique<DroneMovementToTargetState>(*_stateMachine, *_movement, body, _attackZone);
    _patrol = std::make_unique<DronePatrolState>(*_stateMachine, *_movement, body, _waypath, _attackZone);
    _attack = std::make_unique<DroneAttackState>(*_stateMachine, _attackZone, *_weapon, body);
    // The machine receives plain pointers while the drone's own members keep the states alive, so
    // these must not be reset while the machine still ticks.
    _stateMachine->Register(_movementToTarget.get());
    _stateMachine->Register(_patrol.get());
    _stateMachine->Register(_attack.get());
    // Entered only after all three states are registered, so the others can already be found when
    // patrol begins.
    _stateMachine->Enter<DronePatrolState>();
}

void BlueArmyDrone::DisposeStates() {
    // A drone destroyed before its Init has no machine to dispose of.
    if (_stateMachine) _stateMachine->Dispose();
}

void BlueArmyDrone::OnUpdate() {
    if (_stateMachine) _stateMachine->Tick();
}

void BlueArmyDrone::OnDestroy() {
    DisposeStates();
}

void BlueArmyDrone::Destroy() {
    engine::Destroy(&GetSceneObject());
}

} // namespace game
