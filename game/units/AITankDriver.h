#pragma once
// AITankDriver: the squad's unit for an enemy robot tank, and the registry's target for it (see
// VehicleDriver for what every driver does). Its stopping distance is 75 by default; the zone's
// range must exceed it or the tank never drives. Every frame it also runs the turret's fire-delay
// clock, before the caretaker's tick. It is alive while the body's hit points last.
#include "engine/content/TypeBuilder.h"
#include "game/units/RedArmyTank.h"
#include "game/units/TankAttack.h"
#include "game/units/VehicleDriver.h"

namespace game {

class AITankDriver : public VehicleDriver<RedArmyTank> {
public:
    AITankDriver();

    // Content fields: those of VehicleDriver.
    static void Reflect(engine::TypeBuilder<AITankDriver>& t);

    bool IsAlive() const override;

    // The turret's fire-delay clock, then the caretaker's tick.
    void Tick(float time) override;
};

} // namespace game
