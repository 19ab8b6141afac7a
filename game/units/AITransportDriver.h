#pragma once
// AITransportDriver: the squad's unit for an enemy transport, and the registry's target for it.
// Its squad ticks it every frame (the camera caretaker) and steps it at every physics step: the
// chase of TargetPursuit toward what its attack zone found, stopping strictly within
// _stoppingDistance (25 by default), then the turret's step. As a target it stands for its
// vehicle: hurt through the vehicle's health, marked by the vehicle's marker, aimed at through its
// own transform; it is alive until the vehicle is destroyed, when it reports IsAlive false and
// then raises Dead, and goes with the vehicle's object (it sits on it or under it). Its token
// holder is the vehicle's: the squad counts what the vehicle drops.
//
// The vehicle and the zone are required parts (NullReferenceError naming the field); the camera
// caretaker is optional.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"
#include "game/units/ITarget.h"

namespace game {

class AttackZone;
class CaretakerInCamera;
class TokensHolder;
class Transport;

class AITransportDriver : public engine::Component,
                          public IFixedUpdateLoop,
                          public IUpdateLoop,
                          public ITarget {
public:
    // Content fields: "_controlledTransport", "_attackZone", "_stoppingDistance",
    // "_caretakerInCamera", "_tokensHolder".
    static void Reflect(engine::TypeBuilder<AITransportDriver>& t);

    // The zone, or null when the template has none (the squad's walks skip it then).
    game::AttackZone* AttackZone() const { return _attackZone.Get(); }
    game::TokensHolder* TokensHolder() const { return _tokensHolder.Get(); }
    Transport& ControlledTransport() const;
    float StoppingDistance() const { return _stoppingDistance; }

    bool IsAlive() const override { return _isAlive; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    ITargetIndicator* TargetIndicator() const override;
    void Damage(float value) override;

    // The caretaker's tick.
    void Tick(float time) override;
    // The chase, then the turret's step.
    void FixedTick() override;

    engine::Event<> Dead;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnVehicleDestroyed();
    game::AttackZone& Zone() const;

    engine::Ref<Transport> _controlledTransport;
    engine::Ref<game::AttackZone> _attackZone;
    float _stoppingDistance = 25;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
    engine::Ref<game::TokensHolder> _tokensHolder;
    bool _isAlive = true;
};

} // namespace game
