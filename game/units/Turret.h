#pragma once
// Turret: an add-on weapon of the player's tank that fires by itself at enemies inside its trigger
// (see TriggerZoneWeapon). Each firing sends two shots, from its left muzzle and then its right
// one, each unturned, at the bullet speed, along its muzzle's forward axis in world axes, whatever
// the enemy's position, plays each muzzle's flash there, and cools down for its own cooldown, which
// Weapon's Cooldown and ChangeCooldown do not reach. Its shots fly along the muzzles only because
// they leave the pool unrotated: the load refuses any projectile type but Turret, which no aiming
// weapon may use, and a turret without both muzzles and flashes.
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/units/ProjectileType.h"
#include "game/units/TriggerZoneWeapon.h"

namespace game {

class Turret : public TriggerZoneWeapon {
public:
    static void Reflect(engine::TypeBuilder<Turret>& t);

    // Throws InvalidOperationError when the scene has no projectile pool; the turret stays ready.
    void Fire(engine::Vector3 targetPosition) override;

private:
    void ValidateLoaded();
    void FireFrom(const engine::Ref<engine::SceneObject>& muzzle,
                  const engine::Ref<engine::ParticleSystem>& flash, const char* field);

    float _cooldown = 1;
    float _bulletSpeed = 0;
    engine::Ref<engine::SceneObject> _muzzlesLeft;
    engine::Ref<engine::SceneObject> _muzzlesRight;
    engine::Ref<engine::ParticleSystem> _leftMuzzleVFX;
    engine::Ref<engine::ParticleSystem> _rightMuzzleVFX;
    ProjectileType _projectileType = ProjectileType::Turret;
};

} // namespace game
