#pragma once
// TargetPursuit: the chase every red unit runs at each physics step toward what its attack zone
// found (foot soldiers, tank drivers, transport drivers; towers stand still):
// - no target: the attack forgets, the unit stops;
// - a target closer than the stopping distance (measured in space from the unit's transform to
//   the target's aim point, strictly below): the unit stops and hands the target to its attack;
// - a farther low-priority target changes nothing this step;
// - any other farther target: the attack forgets and the unit moves toward the aim point.
// The move runs along the ground: an aim point that sits higher or lower must not lift the unit
// off the ground or press it into it. The direction is normalised, or zero within 1e-5.
// Whether the target lives is the attack's test.
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "game/units/AttackZone.h"
#include "game/units/ITarget.h"

namespace game {

class TargetPursuit {
public:
    // `Unit` has Move(direction) and StopMovement(); `Attack` has SetTarget(target) and
    // ForgetTarget().
    template <class Unit, class Attack>
    static void Step(const engine::Transform& from, const AttackZone& zone, float stoppingDistance,
                     Unit& unit, Attack& attack) {
        ITarget* target = zone.CurrentTarget();
        if (!target) {
            attack.ForgetTarget();
            unit.StopMovement();
            return;
        }
        const engine::Vector3 self = from.Position();
        const engine::Vector3 aim = target->AimTransform().Position();
        if (glm::distance(self, aim) < stoppingDistance) {
            unit.StopMovement();
            attack.SetTarget(target);
            return;
        }
        if (target->IsLowPriority()) return;
        attack.ForgetTarget();
        unit.Move(GroundDirection(self, aim));
    }

    // The normalised direction from `from` to `to` on the ground plane; zero within 1e-5.
    static engine::Vector3 GroundDirection(const engine::Vector3& from, const engine::Vector3& to) {
        const engine::Vector3 direction{to.x - from.x, 0, to.z - from.z};
        const float length = glm::length(direction);
        return length > engine::math::NormalizeEpsilon ? direction / length : engine::Vector3{};
    }
};

} // namespace game
