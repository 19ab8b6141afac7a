/*
 * Fires by playing one flame at each muzzle and then dealing damage around a separate damage
 * point. Colliders in the sphere go through the shared enemy tag rule, and the chosen target is
 * hit directly. The cooldown starts once the damage is dealt.
 */
#include "game/units/Flamethrower.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/units/EnemyHealth.h"
#include "game/units/ITarget.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Flamethrower::Reflect(engine::TypeBuilder<Flamethrower>& t) {
    t.Base<AttackZoneWeapon>();
    t.Field("_cooldown", &Flamethrower::_cooldown, engine::AtLeast(0))
        .Field("_muzzles", &Flamethrower::_muzzles)
        .Field("_flameVFX", &Flamethrower::_flameVFX)
        .Field("_damagePoint", &Flamethrower::_damagePoint)
        .Field("_radius", &Flamethrower::_radius, engine::AtLeast(0))
        .OnLoaded(&Flamethrower::ValidateLoaded);
}

void Flamethrower::ValidateLoaded() {
    // FireAt walks the muzzles and uses the same index into the flames, so a shorter flame list
    // would be read past its end. Two empty lists pass: the weapon then shows no flame but still
    // deals damage.
    if (_flameVFX.size() != _muzzles.size())
        FailLoadCheck(*this, "_flameVFX",
                      "a flamethrower has one flame per muzzle: " + std::to_string(_flameVFX.size()) +
                          " flames for " + std::to_string(_muzzles.size()) + " muzzles");
    RequireSet(*this, bool(_damagePoint), "_damagePoint");
}

void Flamethrower::FireAt(ITarget& target) {
    for (size_t i = 0; i < _muzzles.size(); ++i)
        RequiredPart(_flameVFX[i], *this, "Flamethrower", "_flameVFX")
            .PlayIn(RequiredPart(_muzzles[i], *this, "Flamethrower", "_muzzles").GetTransform().Position());
    const engine::Vector3 center =
        RequiredPart(_damagePoint, *this, "Flamethrower", "_damagePoint").GetTransform().Position();
    // EnemyHealth gives null for a collider without the enemy tag or without an IHealth on its own
    // object, and such colliders are skipped.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(center, _radius))
        if (IHealth* health = EnemyHealth(*collider, EnemyTag())) health->Damage(float(DamageValue), SelftTag());
    // Applied whether or not the sphere reached the target, so a target standing outside _radius
    // is still hurt.
    target.Damage(float(DamageValue));
    StartCooldown(_cooldown);
}

} // namespace game
