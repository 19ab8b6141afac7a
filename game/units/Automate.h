#pragma once
// Automate: the automatic rifle of foot soldiers and the commander. Its owner's attack tests
// CanFire, then fires at a target's aim point: a bullet-flash effect from the effect pool plays at
// the muzzle, then one bullet leaves the muzzle toward the point (Weapon's muzzle sequence), and
// the rifle cools down for Weapon's Cooldown. The pools are the scene's; the muzzle is a transform
// of the weapon's unit (its own object when the template names none).
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/units/ParticleType.h"
#include "game/units/ProjectileType.h"
#include "game/units/Weapon.h"

namespace game {

class Automate : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<Automate>& t);

    // Throws InvalidOperationError when the scene has no projectile or effect pool; the weapon
    // stays ready then.
    void Fire(engine::Vector3 targetPosition) override;

private:
    void ValidateLoaded();
    engine::Transform& Muzzle() const;

    float _bulletSpeed = 0;
    engine::Ref<engine::SceneObject> _muzzle;
    ProjectileType _pojectileType = ProjectileType::Automate;
    ParticleType _bulletExplosion = ParticleType::BulletExplosion;
};

} // namespace game
