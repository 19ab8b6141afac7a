#pragma once
// VehicleDriver: what the two enemy drivers (AITankDriver over a RedArmyTank, AITransportDriver
// over a Transport) share. The driver is its squad's unit and the registry's target for its
// vehicle: hurt through the vehicle's health, marked by the vehicle's marker, aimed at through its
// own transform. Its squad ticks it every frame (the camera caretaker) and steps it at every
// physics step: the chase of TargetPursuit toward what its attack zone found, stopping strictly
// within the stopping distance, then the turret's step. While enabled it listens to the vehicle's
// Destroyed and raises Dead (after OnVehicleDestroyed, the kind's own part); it sits on the
// vehicle's object or under it, so it goes with the vehicle.
//
// The vehicle and the zone are required parts, checked at load and a NullReferenceError naming
// the field when used unset; the camera caretaker is optional.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/AttackZone.h"
#include "game/units/Health.h"
#include "game/units/ITarget.h"
#include "game/units/RequiredPart.h"
#include "game/units/TargetIndicator.h"
#include "game/units/TargetPursuit.h"
#include "game/world/CaretakerInCamera.h"
#include "game/world/LoadChecks.h"

namespace game {

// `Vehicle` has Destroyed(), Health(), TargetIndicator() and Attack() (with FixedTick,
// SetTarget and ForgetTarget), Move(direction) and StopMovement().
template <class Vehicle>
class VehicleDriver : public engine::Component, public IFixedUpdateLoop, public IUpdateLoop, public ITarget {
public:
    // Content fields: "_controlledTransport", "_attackZone", "_stoppingDistance",
    // "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<VehicleDriver>& t) {
        t.Field("_controlledTransport", &VehicleDriver::_controlledTransport)
            .Field("_attackZone", &VehicleDriver::_attackZone)
            .Field("_stoppingDistance", &VehicleDriver::_stoppingDistance, engine::AtLeast(0))
            .Field("_caretakerInCamera", &VehicleDriver::_caretakerInCamera)
            .OnLoaded(&VehicleDriver::CheckLoaded);
    }

    // The zone, or null when the template has none (the squad's walks skip it then).
    game::AttackZone* AttackZone() const { return _attackZone.Get(); }
    Vehicle& ControlledTransport() const {
        return RequiredPart(_controlledTransport, *this, TypeName().c_str(), "_controlledTransport");
    }
    float StoppingDistance() const { return _stoppingDistance; }

    engine::Transform& AimTransform() const override { return GetTransform(); }
    ITargetIndicator* TargetIndicator() const override {
        const Vehicle* vehicle = _controlledTransport.Get();
        return vehicle ? vehicle->TargetIndicator() : nullptr;
    }
    void Damage(float value) override { ControlledTransport().Health().Damage(value); }

    // The caretaker's tick.
    void Tick(float time) override {
        if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(time);
    }
    // The chase, then the turret's step.
    void FixedTick() override {
        Vehicle& vehicle = ControlledTransport();
        auto& attack = vehicle.Attack();
        TargetPursuit::Step(GetTransform(), Zone(), _stoppingDistance, vehicle, attack);
        attack.FixedTick();
    }

    engine::Event<> Dead;

protected:
    explicit VehicleDriver(float stoppingDistance) : _stoppingDistance(stoppingDistance) {}

    void OnEnable() override { ControlledTransport().Destroyed().Add(this, &VehicleDriver::OnDestroyed); }
    void OnDisable() override {
        // The vehicle may already be gone when the scene is torn down.
        if (Vehicle* vehicle = _controlledTransport.Get())
            vehicle->Destroyed().Remove(this, &VehicleDriver::OnDestroyed);
    }

    // The kind's part of the vehicle's destruction, before Dead.
    virtual void OnVehicleDestroyed() {}

    const engine::Ref<Vehicle>& Controlled() const { return _controlledTransport; }

private:
    void CheckLoaded() {
        RequireSet(*this, bool(_controlledTransport), "_controlledTransport");
        RequireSet(*this, bool(_attackZone), "_attackZone");
        RequireOnOrUnder(*this, *_controlledTransport, "_controlledTransport");
    }
    void OnDestroyed() {
        OnVehicleDestroyed();
        Dead.Raise();
    }
    game::AttackZone& Zone() const {
        return RequiredPart(_attackZone, *this, TypeName().c_str(), "_attackZone");
    }

    engine::Ref<Vehicle> _controlledTransport;
    engine::Ref<game::AttackZone> _attackZone;
    float _stoppingDistance;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
};

} // namespace game
