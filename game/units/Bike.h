#pragma once
// Bike: the motorbike with two riders (the driver and the shooter behind him), a Transport with a
// token holder; both riders are on the soldier animation controller and sit in the driving pose
// from the moment the bike wakes.
#include "game/units/Transport.h"

namespace game {

class SoldierAnimation;

class Bike : public Transport {
public:
    // Content fields: the transport's, then "_tokensHolder", "_bikeDriver" and "_bikeShooter"
    // (both required).
    static void Reflect(engine::TypeBuilder<Bike>& t);
    // Drops the tokens and destroys the vehicle.
    void OnDestroyed() override { DropTokensAndDestroy(); }

protected:
    void OnWake() override;

private:
    engine::Ref<SoldierAnimation> _bikeDriver;
    engine::Ref<SoldierAnimation> _bikeShooter;
};

} // namespace game
