/*
 * Runs one gunner step: read the zone's current target, set the pose to match, then fire if the
 * weapon is ready.
 */
#include "game/units/TowerAttack.h"

#include "game/units/AttackZone.h"
#include "game/units/RequiredPart.h"
#include "game/units/SoldierAnimation.h"
#include "game/units/Weapon.h"

namespace game {

void TowerAttack::Reflect(engine::TypeBuilder<TowerAttack>& t) {
    t.Field("_attackZone", &TowerAttack::_attackZone)
        .Field("_weapon", &TowerAttack::_weapon)
        .Field("_animation", &TowerAttack::_animation);
}

game::Weapon& TowerAttack::Weapon() const {
    return RequiredPart(_weapon, *this, "TowerAttack", "_weapon");
}

void TowerAttack::FixedTick() {
    SoldierAnimation& animation = RequiredPart(_animation, *this, "TowerAttack", "_animation");
    // The animation and the zone are demanded at every step, the weapon only once there is a
    // target.
    ITarget* target = RequiredPart(_attackZone, *this, "TowerAttack", "_attackZone").CurrentTarget();
    if (!target) {
        animation.PlayAiming(false);
        return;
    }
    // The pose follows the target and not the shot, so the gunner keeps aiming while the weapon
    // cannot fire.
    animation.PlayAiming(true);
    game::Weapon& weapon = Weapon();
    if (weapon.CanFire()) weapon.Fire(target->AimTransform().Position());
}

} // namespace game
