/*
 * Keeps a unit's nearest target fresh with a routine that runs from enable to disable. Each search
 * reads position, range and team anew, so a changed range counts from the next search, and a
 * target set through SetCurrentTarget lasts no longer than that while the zone is enabled.
 */
#include "game/units/AttackZone.h"

#include "game/core/Yielder.h"
#include "game/units/TargetFinderService.h"

namespace game {

void AttackZone::Reflect(engine::TypeBuilder<AttackZone>& t) {
    t.Field("_enemyTeam", &AttackZone::_enemyTeam).Field("_range", &AttackZone::_range, engine::AtLeast(0));
}

void AttackZone::OnWake() {
    _cachedTransform = &GetTransform();
    _targetFinderService = TargetFinderService::Instance();
}

void AttackZone::OnEnable() {
    StopFinding();
    _findingTarget = StartRoutine(FindingTarget());
}

void AttackZone::OnStart() {
    // Announces the loaded range once, so a listener such as AttackZoneView can draw its circle
    // before any ChangeRange.
    RangeChanged.Raise();
}

void AttackZone::OnDisable() {
    StopFinding();
}

void AttackZone::StopFinding() {
    if (_findingTarget) StopRoutine(_findingTarget);
    _findingTarget = {};
}

void AttackZone::ChangeRange(float range) {
    _range = range;
    RangeChanged.Raise();
}

engine::Routine AttackZone::FindingTarget() {
    for (;;) {
        // A zone woken before the scene's registry existed (tests, tools) picks it up later.
        if (!_targetFinderService) _targetFinderService = TargetFinderService::Instance();
        // Written on each search, even with none: without a registry the old target is dropped,
        // not kept.
        _currentTarget = _targetFinderService ? _targetFinderService->GetNearestAliveEnemyInRadius(
                                                    _cachedTransform->Position(), _range, _enemyTeam)
                                              : nullptr;
        co_await Yielder::WaitForSeconds(SearchInterval);
    }
}

} // namespace game
