/*
 * Puts the driver and the shooter into the driving pose as the bike wakes, and only then runs the
 * wake that all transports share.
 */
#include "game/units/Bike.h"

#include "game/units/RequiredPart.h"
#include "game/units/SoldierAnimation.h"

namespace game {

void Bike::Reflect(engine::TypeBuilder<Bike>& t) {
    ReflectTokensHolder(t);
    t.Field("_bikeDriver", &Bike::_bikeDriver).Field("_bikeShooter", &Bike::_bikeShooter);
}

void Bike::OnWake() {
    RequiredPart(_bikeDriver, *this, "Bike", "_bikeDriver").PlayDrive(true);
    RequiredPart(_bikeShooter, *this, "Bike", "_bikeShooter").PlayDrive(true);
    Transport::OnWake();
}

} // namespace game
