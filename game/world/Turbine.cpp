/*
 * Passes the movement poll's answer on to the wind particles and the fan.
 */
#include "game/world/Turbine.h"

#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"
#include "game/world/Rotator.h"

namespace game {

void Turbine::Reflect(engine::TypeBuilder<Turbine>& t) {
    t.Field("_wind", &Turbine::_wind)
        .Field("_fanRotator", &Turbine::_fanRotator)
        .OnLoaded(&Turbine::ValidateLoaded);
}

void Turbine::ValidateLoaded() {
    RequireSet(*this, bool(_wind), "_wind");
    RequireSet(*this, bool(_fanRotator), "_fanRotator");
}

// Both parts are checked at load and looked up again at each call, because a Ref can lose its
// object after loading.
void Turbine::Apply(bool moving) {
    engine::ParticleSystem& wind = RequiredPart(_wind, *this, "Turbine", "_wind");
    moving ? wind.Play() : wind.Stop();
    RequiredPart(_fanRotator, *this, "Turbine", "_fanRotator").SetEnabled(moving);
}

} // namespace game
