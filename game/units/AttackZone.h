#pragma once
// AttackZone: a unit's detection range and current target. While enabled it asks the registry
// for the nearest live target of _enemyTeam within _range of its own position (ground plane),
// at once and then every 0.2 s of game time; users read CurrentTarget, nothing is pushed to them.
// The target is held as a Ref: a unit destroyed between two searches reads as none. Disabling
// stops the search and keeps the last target; enabling restarts it at once (never two at once).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "game/units/ITarget.h"
#include "game/units/TeamIndex.h"

namespace game {

class ITargetFinderService;

class AttackZone : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<AttackZone>& t);

    static constexpr float SearchInterval = 0.2f;

    ITarget* CurrentTarget() const { return _currentTarget.Get(); }
    // The current target while it is set and alive; none otherwise.
    ITarget* LiveTarget() const {
        ITarget* target = CurrentTarget();
        return target && target->IsAlive() ? target : nullptr;
    }
    // The same for a zone that may be gone (another unit's zone held by Ref): none then.
    static ITarget* LiveTargetOf(const AttackZone* zone) { return zone ? zone->LiveTarget() : nullptr; }
    void SetCurrentTarget(ITarget* target) { _currentTarget = target; }
    float Range() const { return _range; }
    TeamIndex EnemyTeam() const { return _enemyTeam; }
    // Range, then RangeChanged.
    void ChangeRange(float range);
    // Forgets the target until the next search.
    void ClearAllTargetsInZone() { _currentTarget.Reset(); }

    engine::Event<> RangeChanged;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine FindingTarget();
    void StopFinding();

    TeamIndex _enemyTeam = TeamIndex::Enemy;
    float _range = 0;
    engine::Transform* _cachedTransform = nullptr;
    engine::RoutineHandle _findingTarget;
    ITargetFinderService* _targetFinderService = nullptr;
    engine::Ref<ITarget> _currentTarget;
};

} // namespace game
