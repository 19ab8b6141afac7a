/*
 * Opens a gate by disabling its collider and starting a tween on its transform.
 */
#include "game/world/Barrier.h"

#include "engine/tween/Tweens.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Barrier::Reflect(engine::TypeBuilder<Barrier>& t) {
    t.Field("_openDuration", &Barrier::_openDuration, engine::AtLeast(0))
        .Field("_openRotation", &Barrier::_openRotation)
        .Field("_collider", &Barrier::_collider)
        .OnLoaded(&Barrier::CheckLoaded);
}

void Barrier::CheckLoaded() {
    RequireSet(*this, bool(_collider), "_collider");
}

void Barrier::Open() {
    // The required collider is fetched first, so a missing one stops the call before the turn
    // starts or the barrier counts as opened.
    RequiredPart(_collider, *this, "Barrier", "collider").SetEnabled(false);
    engine::tween::LocalRotate(GetTransform(), _openRotation, _openDuration);
    _isOpened = true;
}

} // namespace game
