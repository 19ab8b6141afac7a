/*
 * Fires one bullet with a muzzle flash at a given point. Fire makes sure of both pools before it
 * acts, so a scene without one causes an exception with no flash played and no cooldown started.
 */
#include "game/units/Automate.h"

#include "engine/core/Errors.h"
#include "game/units/Particle.h"
#include "game/units/ParticlesObjectPool.h"

namespace game {

void Automate::Reflect(engine::TypeBuilder<Automate>& t) {
    t.Base<Weapon>();
    t.Field("_bulletSpeed", &Automate::_bulletSpeed, engine::AtLeast(0))
        .Field("_muzzle", &Automate::_muzzle)
        .Field("_pojectileType", &Automate::_pojectileType)
        .Field("_bulletExplosion", &Automate::_bulletExplosion)
        .OnLoaded(&Automate::ValidateLoaded);
}

void Automate::ValidateLoaded() {
    CheckShotType(ShotSending::AlongForward, _pojectileType, "_pojectileType");
}

engine::Transform& Automate::Muzzle() const {
    engine::SceneObject* muzzle = _muzzle.Get();
    // A muzzle that is unset or already destroyed falls back to the weapon's own transform.
    return muzzle ? muzzle->GetTransform() : GetTransform();
}

void Automate::Fire(engine::Vector3 targetPosition) {
    // Called only for its check, the result being unused: a missing projectile pool has to show
    // before the flash plays.
    ProjectilePool();
    ParticlesObjectPool* effects = ParticlesObjectPool::Container();
    if (!effects)
        throw engine::InvalidOperationError("Automate on '" + GetSceneObject().Path() +
                                            "': the scene has no effect pool for its muzzle flash");
    const engine::Vector3 origin = Muzzle().Position();
    effects->GetParticle(_bulletExplosion).PlayIn(origin);
    SendAimed(_pojectileType, origin, targetPosition, _bulletSpeed);
    // Comes last, so an exception from any line above leaves the rifle ready to fire.
    StartCooldown(Cooldown);
}

} // namespace game
