#pragma once
// Doubles of the squad's vehicle and tower units for the tests of what passes ticks down to them
// (the squad, the segment): the real classes with their ticks reported (Ticked, FixedTicked) and
// nothing else done, so they need no vehicle, health or weapon. Registered under their own names;
// a squad's unit lists take them as the real kinds.
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Event.h"
#include "game/units/AITankDriver.h"
#include "game/units/AITransportDriver.h"
#include "game/units/Tower.h"

namespace combat_test {

template <class Unit> class Recording : public Unit {
public:
    // No fields and none of the real kind's load checks: the double has no parts.
    static void Reflect(engine::TypeBuilder<Recording>&) {}
    bool IsAlive() const override { return true; }
    void Tick(float) override { Ticked.Raise(); }
    void FixedTick() override { FixedTicked.Raise(); }
    engine::Event<> Ticked, FixedTicked;

protected:
    void OnEnable() override {}
    void OnDisable() override {}
};

class RecordingTransportDriver : public Recording<game::AITransportDriver> {
public:
    static void Reflect(engine::TypeBuilder<RecordingTransportDriver>& t) {
        t.Base<Recording<game::AITransportDriver>>();
    }
};
class RecordingTankDriver : public Recording<game::AITankDriver> {
public:
    static void Reflect(engine::TypeBuilder<RecordingTankDriver>& t) {
        t.Base<Recording<game::AITankDriver>>();
    }
};
class RecordingTower : public Recording<game::Tower> {
public:
    static void Reflect(engine::TypeBuilder<RecordingTower>& t) { t.Base<Recording<game::Tower>>(); }
};

inline void RegisterUnitDoubles(engine::TypeRegistry& r) {
    r.RegisterComponent<RecordingTransportDriver>();
    r.RegisterComponent<RecordingTankDriver>();
    r.RegisterComponent<RecordingTower>();
}

} // namespace combat_test
