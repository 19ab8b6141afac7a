/*
 * Keeps the turret turning toward the target last set and fires when the weapon is ready. The
 * target stays between steps until SetTarget or ForgetTarget changes it, so the driver must update
 * it before calling FixedTick.
 */
#include "game/units/TransportAttack.h"

#include "game/core/TransformExtensions.h"
#include "game/units/RequiredPart.h"
#include "game/units/Weapon.h"

namespace game {

void TransportAttack::Reflect(engine::TypeBuilder<TransportAttack>& t) {
    t.Field("_weapon", &TransportAttack::_weapon)
        .Field("_rotatable", &TransportAttack::_rotatable)
        .Field("_rotationSpeed", &TransportAttack::_rotationSpeed, engine::AtLeast(0));
}

game::Weapon& TransportAttack::Weapon() const {
    return RequiredPart(_weapon, *this, "TransportAttack", "_weapon");
}

void TransportAttack::FixedTick() {
    ITarget* target = _target.Get();
    if (!target) return;
    // Read once, so the turn and the shot use the same point.
    const engine::Vector3 aim = target->AimTransform().Position();
    engine::SceneObject& turret = RequiredPart(_rotatable, *this, "TransportAttack", "_rotatable");
    TransformExtensions::LookAtXZ(turret.GetTransform(), aim, _rotationSpeed);
    game::Weapon& weapon = Weapon();
    if (weapon.CanFire()) weapon.Fire(aim);
}

} // namespace game
