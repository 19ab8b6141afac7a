/*
 * Polls the attack zone from a routine that lives while the component is enabled, and moves the
 * marker when the zone's live target changes. _targetToAttack carries the marked target from one
 * poll to the next, and the comparison with it keeps Show from being repeated.
 */
#include "game/units/NearestTargetIndicator.h"

#include "game/core/Yielder.h"
#include "game/units/AttackZone.h"
#include "game/units/ITargetIndicator.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void NearestTargetIndicator::Reflect(engine::TypeBuilder<NearestTargetIndicator>& t) {
    t.Field("_attackZone", &NearestTargetIndicator::_attackZone)
        .OnLoaded(&NearestTargetIndicator::CheckLoaded);
}

void NearestTargetIndicator::CheckLoaded() {
    RequireSet(*this, bool(_attackZone), "_attackZone");
}

void NearestTargetIndicator::OnEnable() {
    if (_marking) StopRoutine(_marking);
    _marking = StartRoutine(Marking());
}

void NearestTargetIndicator::OnDisable() {
    if (_marking) StopRoutine(_marking);
    _marking = {};
}

engine::Routine NearestTargetIndicator::Marking() {
    for (;;) {
        MarkCurrentTarget();
        co_await Yielder::WaitForSeconds(Interval);
    }
}

void NearestTargetIndicator::MarkCurrentTarget() {
    ITarget* target = RequiredPart(_attackZone, *this, "NearestTargetIndicator", "_attackZone").LiveTarget();
    if (target) {
        if (target == _targetToAttack.Get()) return;
        // Saved before the overwrite, because the previous marker still has to be hidden. Going
        // from A to B hides A and shows B; for a first target _oldTarget is empty and only B is
        // shown.
        _oldTarget = _targetToAttack;
        _targetToAttack = target;
        if (ITarget* old = _oldTarget.Get())
            if (ITargetIndicator* marker = old->TargetIndicator()) marker->Hide();
        if (ITargetIndicator* marker = target->TargetIndicator()) marker->Show();
        return;
    }
    ITarget* marked = _targetToAttack.Get();
    if (marked && marked->IsAlive()) {
        if (ITargetIndicator* marker = marked->TargetIndicator()) {
            marker->Hide();
            // Forgetting the target matters: if the zone picks the same one again, it then counts
            // as new and its marker is shown again.
            _targetToAttack.Reset();
            return;
        }
    }
    _targetToAttack.Reset();
    _oldTarget.Reset();
}

} // namespace game
