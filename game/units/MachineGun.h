#pragma once
// MachineGun: an add-on weapon of the player's tank that fires by itself at the tank's target (see
// AttackZoneWeapon). Each firing sends one ballistic shell from a muzzle picked at random among the
// left ones, unturned, at the bullet speed, with the target's aim point as its world point (the
// shell turns to it), plays the left muzzle flash there and cools down for Weapon's Cooldown. The
// right muzzles and flash are configuration that no firing reads. The load refuses a projectile
// type without ballistic shells and a gun without a left muzzle.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/units/AttackZoneWeapon.h"
#include "game/units/ProjectileType.h"

namespace game {

class MachineGun : public AttackZoneWeapon {
public:
    static void Reflect(engine::TypeBuilder<MachineGun>& t);

    // Throws InvalidOperationError when the scene has no projectile pool; the gun stays ready then.
    void Fire(engine::Vector3 targetPosition) override;

protected:
    void FireAt(ITarget& target) override;

private:
    void ValidateLoaded();

    float _bulletSpeed = 0;
    std::vector<engine::Ref<engine::SceneObject>> _muzzlesLeft;
    std::vector<engine::Ref<engine::SceneObject>> _muzzlesRight;
    engine::Ref<engine::ParticleSystem> _leftMuzzleVFX;
    engine::Ref<engine::ParticleSystem> _rightMuzzleVFX;
    ProjectileType _projectileType = ProjectileType::MachineGun;
};

} // namespace game
