/*
 * Adds the turret's clock and a life test on the body's hit points to the shared vehicle driver.
 */
#include "game/units/AITankDriver.h"

namespace game {

AITankDriver::AITankDriver() : VehicleDriver(75) {
}

void AITankDriver::Reflect(engine::TypeBuilder<AITankDriver>& t) {
    t.Base<VehicleDriver<RedArmyTank>>();
}

bool AITankDriver::IsAlive() const {
    // A body that is already gone reads as null and counts as dead.
    const RedArmyTank* body = Controlled().Get();
    return body && body->Health().IsAlive();
}

void AITankDriver::Tick(float time) {
    ControlledTransport().Attack().Tick(time);
    VehicleDriver::Tick(time);
}

} // namespace game
