#pragma once
// AITankDriver: the squad's unit for an enemy robot tank, and the registry's target for it. Its
// squad ticks it every frame (the turret's fire-delay clock) and steps it at every physics step:
// the chase of TargetPursuit toward what its attack zone found (the player's tank), stopping
// strictly within _stoppingDistance (75 by default; the zone's range must exceed it or the tank
// never drives), then the turret's step. As a target it stands for its body: alive while the
// body's hit points last, hurt through the body's health, marked by the body's marker; it is
// aimed at through its own transform. When the body is destroyed the driver raises Dead and goes
// with the body's object (it sits on it or under it).
//
// The body and the zone are required parts (NullReferenceError naming the field); the camera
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
class RedArmyTank;

class AITankDriver : public engine::Component, public IFixedUpdateLoop, public IUpdateLoop, public ITarget {
public:
    // Content fields: "_controlledTransport", "_attackZone", "_stoppingDistance",
    // "_caretakerInCamera".
    static void Reflect(engine::TypeBuilder<AITankDriver>& t);

    // The zone, or null when the template has none (the squad's walks skip it then).
    game::AttackZone* AttackZone() const { return _attackZone.Get(); }
    RedArmyTank& ControlledTransport() const;
    float StoppingDistance() const { return _stoppingDistance; }

    bool IsAlive() const override;
    engine::Transform& AimTransform() const override { return GetTransform(); }
    ITargetIndicator* TargetIndicator() const override;
    void Damage(float value) override;

    // The turret's fire-delay clock, then the caretaker's tick.
    void Tick(float time) override;
    // The chase, then the turret's step.
    void FixedTick() override;

    engine::Event<> Dead;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnVehicleDestroyed() { Dead.Raise(); }
    game::AttackZone& Zone() const;

    engine::Ref<RedArmyTank> _controlledTransport;
    engine::Ref<game::AttackZone> _attackZone;
    float _stoppingDistance = 75;
    engine::Ref<CaretakerInCamera> _caretakerInCamera;
};

} // namespace game
