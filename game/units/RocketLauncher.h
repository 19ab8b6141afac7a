#pragma once
// RocketLauncher: a two-sided rocket salvo of vehicles and allies, fired by its owner's attack
// after CanFire. Each firing sends two rockets at the target point, one from a muzzle picked at
// random among the left ones and one among the right ones (the two picks independent and
// uniform), each by Weapon's aimed muzzle sequence at the bullet speed, plays each side's flash at
// its muzzle and cools down for Weapon's Cooldown. The load refuses a launcher without a muzzle on
// each side and a projectile type its aimed shots cannot fly with.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/units/Particle.h"
#include "game/units/ProjectileType.h"
#include "game/units/Weapon.h"

namespace game {

class RocketLauncher : public Weapon {
public:
    static void Reflect(engine::TypeBuilder<RocketLauncher>& t);

    // Throws InvalidOperationError when the scene has no projectile pool; the launcher stays ready.
    void Fire(engine::Vector3 targetPosition) override;

private:
    void ValidateLoaded();
    void FireSide(const std::vector<engine::Ref<engine::SceneObject>>& muzzles,
                  const engine::Ref<Particle>& flash, const engine::Vector3& targetPosition,
                  const char* field);

    float _bulletSpeed = 0;
    std::vector<engine::Ref<engine::SceneObject>> _muzzlesLeft;
    std::vector<engine::Ref<engine::SceneObject>> _muzzlesRight;
    engine::Ref<Particle> _leftMuzzleVFX;
    engine::Ref<Particle> _rightMuzzleVFX;
    ProjectileType _projectileType = ProjectileType::Rocket;
};

} // namespace game
