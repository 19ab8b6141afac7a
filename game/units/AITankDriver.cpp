#include "game/units/AITankDriver.h"

#include "game/units/AttackZone.h"
#include "game/units/Health.h"
#include "game/units/RedArmyTank.h"
#include "game/units/RequiredPart.h"
#include "game/units/TankAttack.h"
#include "game/units/TargetIndicator.h"
#include "game/units/TargetPursuit.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/LoadChecks.h"

namespace game {

void AITankDriver::Reflect(engine::TypeBuilder<AITankDriver>& t) {
    t.Field("_controlledTransport", &AITankDriver::_controlledTransport)
        .Field("_attackZone", &AITankDriver::_attackZone)
        .Field("_stoppingDistance", &AITankDriver::_stoppingDistance, engine::AtLeast(0))
        .Field("_caretakerInCamera", &AITankDriver::_caretakerInCamera)
        .OnLoaded(&AITankDriver::CheckLoaded);
}

void AITankDriver::CheckLoaded() {
    RequireSet(*this, bool(_controlledTransport), "_controlledTransport");
    RequireSet(*this, bool(_attackZone), "_attackZone");
    RequireOnOrUnder(*this, *_controlledTransport, "_controlledTransport");
}

RedArmyTank& AITankDriver::ControlledTransport() const {
    return RequiredPart(_controlledTransport, *this, "AITankDriver", "_controlledTransport");
}
game::AttackZone& AITankDriver::Zone() const {
    return RequiredPart(_attackZone, *this, "AITankDriver", "_attackZone");
}

void AITankDriver::OnEnable() {
    ControlledTransport().Destroyed().Add(this, &AITankDriver::OnVehicleDestroyed);
}

void AITankDriver::OnDisable() {
    // The body may already be gone when the scene is torn down.
    if (RedArmyTank* body = _controlledTransport.Get())
        body->Destroyed().Remove(this, &AITankDriver::OnVehicleDestroyed);
}

bool AITankDriver::IsAlive() const {
    const RedArmyTank* body = _controlledTransport.Get();
    return body && body->Health().IsAlive();
}

ITargetIndicator* AITankDriver::TargetIndicator() const {
    const RedArmyTank* body = _controlledTransport.Get();
    return body ? body->TargetIndicator() : nullptr;
}

void AITankDriver::Damage(float value) {
    ControlledTransport().Health().Damage(value);
}

void AITankDriver::Tick(float time) {
    ControlledTransport().Attack().Tick(time);
    if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(time);
}

void AITankDriver::FixedTick() {
    RedArmyTank& body = ControlledTransport();
    TankAttack& attack = body.Attack();
    TargetPursuit::Step(GetTransform(), Zone(), _stoppingDistance, body, attack);
    attack.FixedTick();
}

} // namespace game
