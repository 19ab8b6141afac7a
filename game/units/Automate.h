#pragma once
// Automate: the automatic rifle of foot soldiers and the commander. Its owner's attack tests
// CanFire, then fires at a target's aim point: a bullet-flash effect from the effect pool plays at
// the muzzle, and one bullet from the projectile pool leaves the muzzle toward the point. The
// weapon is ready again when its cooldown (Weapon's Cooldown) has run out on its frame clock.
// The pools are the scene's; the muzzle is a transform of the weapon's unit.
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Timer.h"
#include "game/units/ParticleType.h"
#include "game/units/ProjectileType.h"
#include "game/units/Weapon.h"

namespace game {

class Automate : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<Automate>& t);

    bool CanFire() const override { return _canFire; }
    // Throws InvalidOperationError when the scene has no projectile or effect pool; the weapon
    // stays ready then.
    void Fire(engine::Vector3 targetPosition) override;

protected:
    void SetBulletSpeed(float speed) { _bulletSpeed = speed; }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnCooldownEnded() { _canFire = true; }
    engine::Transform& Muzzle() const;

    float _bulletSpeed = 0;
    engine::Ref<engine::SceneObject> _muzzle;
    ProjectileType _pojectileType = ProjectileType::Automate;
    ParticleType _bulletExplosion = ParticleType::BulletExplosion;
    bool _canFire = true;
    Timer _timer;
};

} // namespace game
