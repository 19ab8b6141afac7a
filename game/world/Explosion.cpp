/*
 * Explode shows the parts and starts the timer whose end destroys the whole object.
 */
#include "game/world/Explosion.h"

#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Explosion::Reflect(engine::TypeBuilder<Explosion>& t) {
    t.Field("_parts", &Explosion::_parts)
        .Field("_waitHide", &Explosion::_waitHide, engine::AtLeast(0))
        .OnLoaded(&Explosion::ValidateLoaded);
}

void Explosion::ValidateLoaded() {
    RequireSet(*this, bool(_parts), "_parts");
}

void Explosion::Explode() {
    // Resolved before anything changes, so a missing part throws while the explosion is still
    // attached and no timer is running.
    engine::SceneObject& parts = RequiredPart(_parts, *this, "Explosion", "_parts");
    GetTransform().SetParent(nullptr, true);
    parts.SetActive(true);
    StartTimer(_waitHide);
}

void Explosion::OnTimerEnded() {
    engine::Destroy(GetSceneObject());
}

} // namespace game
