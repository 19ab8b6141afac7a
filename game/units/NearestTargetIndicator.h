#pragma once
// NearestTargetIndicator: keeps the target marker on what an attack zone aims at. While enabled,
// at once and then every 0.1 s of game time, it reads the zone's current target: a live target
// other than the one marked takes the marker (the previous target's marker shrinks away, the new
// one pops in); the same target changes nothing, so its pop-in is not restarted. With no live
// target, a live marked target loses its marker; a marked target that died keeps whatever its
// marker shows (dead units take their markers with them) and is forgotten. Targets are held by
// Ref: one that is gone counts as none. Disabling ends the loop, enabling starts it anew. The
// zone is required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "game/units/ITarget.h"

namespace game {

class AttackZone;

class NearestTargetIndicator : public engine::Behaviour {
public:
    static constexpr float Interval = 0.1f;

    // Content field: "_attackZone".
    static void Reflect(engine::TypeBuilder<NearestTargetIndicator>& t);

    ITarget* Marked() const { return _targetToAttack.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    engine::Routine Marking();
    void MarkCurrentTarget();

    engine::Ref<AttackZone> _attackZone;
    engine::Ref<ITarget> _targetToAttack;
    engine::Ref<ITarget> _oldTarget;
    engine::RoutineHandle _marking;
};

} // namespace game
