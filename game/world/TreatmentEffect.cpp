/*
 * Plays a particle effect whenever the watched health raises Resetted. The subscription lasts from
 * OnEnable to OnDisable, so a disabled component does not react.
 */
#include "game/world/TreatmentEffect.h"

#include "game/units/Health.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void TreatmentEffect::Reflect(engine::TypeBuilder<TreatmentEffect>& t) {
    t.Field("_health", &TreatmentEffect::_health)
        .Field("_treatmentEffect", &TreatmentEffect::_treatmentEffect)
        .OnLoaded(&TreatmentEffect::ValidateLoaded);
}

void TreatmentEffect::ValidateLoaded() {
    RequireSet(*this, bool(_health), "_health");
    RequireSet(*this, bool(_treatmentEffect), "_treatmentEffect");
}

void TreatmentEffect::OnEnable() {
    RequiredPart(_health, *this, "TreatmentEffect", "_health")
        .Resetted.Add(this, &TreatmentEffect::OnResetted);
}

void TreatmentEffect::OnDisable() {
    // Health may be gone before this component is disabled; then there is nothing to unsubscribe
    // from.
    if (Health* health = _health.Get()) health->Resetted.Remove(this, &TreatmentEffect::OnResetted);
}

void TreatmentEffect::OnResetted() {
    // The particles are looked up at each event, so a missing system raises its error here and not
    // at enable.
    RequiredPart(_treatmentEffect, *this, "TreatmentEffect", "_treatmentEffect").Play();
}

} // namespace game
