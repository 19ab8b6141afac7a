/*
 * Passes Show and Hide on to a TargetCircle set in content; the load check requires the circle,
 * and the calls do nothing once it has been freed.
 */
#include "game/units/TargetIndicator.h"

#include "game/units/TargetCircle.h"
#include "game/world/LoadChecks.h"

namespace game {

void TargetIndicator::Reflect(engine::TypeBuilder<TargetIndicator>& t) {
    t.Field("_targetCircle", &TargetIndicator::_targetCircle).OnLoaded(&TargetIndicator::CheckLoaded);
}

void TargetIndicator::CheckLoaded() {
    RequireSet(*this, bool(_targetCircle), "_targetCircle");
}

void TargetIndicator::Show() {
    if (TargetCircle* circle = _targetCircle.Get()) circle->Show();
}

void TargetIndicator::Hide() {
    if (TargetCircle* circle = _targetCircle.Get()) circle->Hide();
}

} // namespace game
