#pragma once
// AITransportDriver: the squad's unit for an enemy transport, and the registry's target for it
// (see VehicleDriver for what every driver does). Its stopping distance is 25 by default. It is
// alive until the vehicle is destroyed, when it reports IsAlive false and then raises Dead. Its
// token holder is the vehicle's: the squad counts what the vehicle drops.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "game/economy/TokensHolder.h"
#include "game/units/Transport.h"
#include "game/units/TransportAttack.h"
#include "game/units/VehicleDriver.h"

namespace game {

class AITransportDriver : public VehicleDriver<Transport> {
public:
    AITransportDriver();

    // Content fields: those of VehicleDriver, then "_tokensHolder".
    static void Reflect(engine::TypeBuilder<AITransportDriver>& t);

    game::TokensHolder* TokensHolder() const { return _tokensHolder.Get(); }

    bool IsAlive() const override { return _isAlive; }

protected:
    void OnVehicleDestroyed() override { _isAlive = false; }

private:
    void CheckLoaded();

    engine::Ref<game::TokensHolder> _tokensHolder;
    bool _isAlive = true;
};

} // namespace game
