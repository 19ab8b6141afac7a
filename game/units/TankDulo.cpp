/*
 * Fires both barrels at one shared target point. Fire reads the two muzzle positions once and uses
 * them for the shells and the flashes alike, so each flash appears where its shell started. With
 * both muzzles unset, the two shells leave from the same spot.
 */
#include "game/units/TankDulo.h"

#include "game/units/ProjectileType.h"

namespace game {

void TankDulo::Reflect(engine::TypeBuilder<TankDulo>& t) {
    t.Base<TankWeapon>();
    t.Field("_muzzleRight", &TankDulo::_muzzleRight)
        .Field("_muzzleLeft", &TankDulo::_muzzleLeft)
        .Field("_bulletSpeed", &TankDulo::_bulletSpeed, engine::AtLeast(0))
        .Field("_fireVFXRight", &TankDulo::_fireVFXRight)
        .Field("_fireVFXLeft", &TankDulo::_fireVFXLeft);
}

engine::Transform& TankDulo::MuzzleOf(const engine::Ref<engine::SceneObject>& muzzle) const {
    engine::SceneObject* object = muzzle.Get();
    return object ? object->GetTransform() : GetTransform();
}

void TankDulo::Fire(engine::Vector3 targetPosition) {
    const engine::Vector3 right = MuzzleOf(_muzzleRight).Position();
    const engine::Vector3 left = MuzzleOf(_muzzleLeft).Position();
    SendAimed(ProjectileType::Tank, right, targetPosition, _bulletSpeed);
    SendAimed(ProjectileType::Tank, left, targetPosition, _bulletSpeed);
    if (Particle* flash = _fireVFXRight.Get()) flash->PlayIn(right);
    if (Particle* flash = _fireVFXLeft.Get()) flash->PlayIn(left);
    // The cooldown starts last, so an exception from SendAimed skips it.
    StartCooldown(Cooldown);
}

} // namespace game
