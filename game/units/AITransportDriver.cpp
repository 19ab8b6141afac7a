#include "game/units/AITransportDriver.h"

#include "game/units/AttackZone.h"
#include "game/units/Health.h"
#include "game/units/RequiredPart.h"
#include "game/units/TargetIndicator.h"
#include "game/units/TargetPursuit.h"
#include "game/units/Transport.h"
#include "game/units/TransportAttack.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/LoadChecks.h"

namespace game {

void AITransportDriver::Reflect(engine::TypeBuilder<AITransportDriver>& t) {
    t.Field("_controlledTransport", &AITransportDriver::_controlledTransport)
        .Field("_attackZone", &AITransportDriver::_attackZone)
        .Field("_stoppingDistance", &AITransportDriver::_stoppingDistance, engine::AtLeast(0))
        .Field("_caretakerInCamera", &AITransportDriver::_caretakerInCamera)
        .Field("_tokensHolder", &AITransportDriver::_tokensHolder)
        .OnLoaded(&AITransportDriver::CheckLoaded);
}

void AITransportDriver::CheckLoaded() {
    RequireSet(*this, bool(_controlledTransport), "_controlledTransport");
    RequireSet(*this, bool(_attackZone), "_attackZone");
    RequireOnOrUnder(*this, *_controlledTransport, "_controlledTransport");
    // The squad counts what this holder drops, the vehicle drops from its own: one holder for both.
    if (_tokensHolder.Get() != _controlledTransport->VehicleTokensHolder())
        FailLoadCheck(*this, "_tokensHolder",
                      "must be the token holder of its vehicle, which drops the tokens");
}

Transport& AITransportDriver::ControlledTransport() const {
    return RequiredPart(_controlledTransport, *this, "AITransportDriver", "_controlledTransport");
}
game::AttackZone& AITransportDriver::Zone() const {
    return RequiredPart(_attackZone, *this, "AITransportDriver", "_attackZone");
}

void AITransportDriver::OnEnable() {
    ControlledTransport().Destroyed().Add(this, &AITransportDriver::OnVehicleDestroyed);
}

void AITransportDriver::OnDisable() {
    // The vehicle may already be gone when the scene is torn down.
    if (Transport* vehicle = _controlledTransport.Get())
        vehicle->Destroyed().Remove(this, &AITransportDriver::OnVehicleDestroyed);
}

void AITransportDriver::OnVehicleDestroyed() {
    _isAlive = false;
    Dead.Raise();
}

ITargetIndicator* AITransportDriver::TargetIndicator() const {
    const Transport* vehicle = _controlledTransport.Get();
    return vehicle ? vehicle->TargetIndicator() : nullptr;
}

void AITransportDriver::Damage(float value) {
    ControlledTransport().Health().Damage(value);
}

void AITransportDriver::Tick(float time) {
    if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(time);
}

void AITransportDriver::FixedTick() {
    Transport& vehicle = ControlledTransport();
    TransportAttack& attack = vehicle.Attack();
    TargetPursuit::Step(GetTransform(), Zone(), _stoppingDistance, vehicle, attack);
    attack.FixedTick();
}

} // namespace game
