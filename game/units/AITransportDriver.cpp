#include "game/units/AITransportDriver.h"

namespace game {

AITransportDriver::AITransportDriver() : VehicleDriver(25) {
}

void AITransportDriver::Reflect(engine::TypeBuilder<AITransportDriver>& t) {
    t.Base<VehicleDriver<Transport>>()
        .Field("_tokensHolder", &AITransportDriver::_tokensHolder)
        .OnLoaded(&AITransportDriver::CheckLoaded);
}

void AITransportDriver::CheckLoaded() {
    // The squad counts what this holder drops, the vehicle drops from its own: one holder for both.
    if (_tokensHolder.Get() != Controlled()->VehicleTokensHolder())
        FailLoadCheck(*this, "_tokensHolder",
                      "must be the token holder of its vehicle, which drops the tokens");
}

} // namespace game
