#pragma once
// TowerAttack: the gunner of a tower. At each physics step, while its zone holds a target, the
// gunner stands in the aiming pose and the weapon fires at the target's aim point whenever it can;
// without a target the gunner leaves the pose. The tower never turns, and whether the target lives
// is not tested (the zone holds only live ones between two searches). Zone, weapon and animation
// are scene components of the tower's tree, all required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"

namespace game {

class AttackZone;
class SoldierAnimation;
class Weapon;

class TowerAttack : public engine::Component, public IFixedUpdateLoop {
public:
    // Content fields: "_attackZone", "_weapon", "_animation".
    static void Reflect(engine::TypeBuilder<TowerAttack>& t);

    // The zone, or null when the template has none.
    game::AttackZone* AttackZone() const { return _attackZone.Get(); }
    game::Weapon& Weapon() const;
    void FixedTick() override;

private:
    engine::Ref<game::AttackZone> _attackZone;
    engine::Ref<game::Weapon> _weapon;
    engine::Ref<SoldierAnimation> _animation;
};

} // namespace game
