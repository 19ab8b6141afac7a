#pragma once
// Hammer: the armed jeep, a Transport with a token holder and a driver on the soldier animation
// controller, who sits in the driving pose from the moment the vehicle wakes.
#include "game/units/Transport.h"

namespace game {

class SoldierAnimation;

class Hammer : public Transport {
public:
    // Content fields: the transport's, then "_tokensHolder" and "_soldierAnimation" (required).
    static void Reflect(engine::TypeBuilder<Hammer>& t);
    // Drops the tokens and destroys the vehicle.
    void OnDestroyed() override { DropTokensAndDestroy(); }

protected:
    void OnWake() override;

private:
    engine::Ref<SoldierAnimation> _soldierAnimation;
};

} // namespace game
