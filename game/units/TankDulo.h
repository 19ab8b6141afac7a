#pragma once
// TankDulo: the tank's main gun, a twin gun. Each shot sends two Tank shells through Weapon's
// muzzle sequence, the first from the right muzzle and the second from the left, each aimed from
// its own muzzle at the target point, and plays the muzzle flash of each side (when it has one);
// then the gun cools down for Weapon's Cooldown. A muzzle the template leaves unset fires from
// the gun's own object.
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/units/Particle.h"
#include "game/units/TankWeapon.h"

namespace game {

class TankDulo : public TankWeapon {
public:
    static void Reflect(engine::TypeBuilder<TankDulo>& t);

    // Throws InvalidOperationError when the scene has no projectile pool; the gun stays ready.
    void Fire(engine::Vector3 targetPosition) override;

private:
    engine::Transform& MuzzleOf(const engine::Ref<engine::SceneObject>& muzzle) const;

    engine::Ref<engine::SceneObject> _muzzleRight;
    engine::Ref<engine::SceneObject> _muzzleLeft;
    float _bulletSpeed = 80;
    engine::Ref<Particle> _fireVFXRight;
    engine::Ref<Particle> _fireVFXLeft;
};

} // namespace game
