/*
 * Fires both muzzles as one volley under a single cooldown. Loading checks the projectile type and
 * the four scene references; after that each Fire sends the left shot, then the right, and starts
 * the cooldown last.
 */
#include "game/units/Turret.h"

#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Turret::Reflect(engine::TypeBuilder<Turret>& t) {
    t.Base<TriggerZoneWeapon>();
    t.Field("_cooldown", &Turret::_cooldown, engine::AtLeast(0))
        .Field("_bulletSpeed", &Turret::_bulletSpeed, engine::AtLeast(0))
        .Field("_muzzlesLeft", &Turret::_muzzlesLeft)
        .Field("_muzzlesRight", &Turret::_muzzlesRight)
        .Field("_leftMuzzleVFX", &Turret::_leftMuzzleVFX)
        .Field("_rightMuzzleVFX", &Turret::_rightMuzzleVFX)
        .Field("_projectileType", &Turret::_projectileType)
        .OnLoaded(&Turret::ValidateLoaded);
}

void Turret::ValidateLoaded() {
    CheckShotType(ShotSending::WorldDirectionUnturned, _projectileType, "_projectileType");
    RequireSet(*this, bool(_muzzlesLeft), "_muzzlesLeft");
    RequireSet(*this, bool(_muzzlesRight), "_muzzlesRight");
    RequireSet(*this, bool(_leftMuzzleVFX), "_leftMuzzleVFX");
    RequireSet(*this, bool(_rightMuzzleVFX), "_rightMuzzleVFX");
}

void Turret::FireFrom(const engine::Ref<engine::SceneObject>& muzzle,
                      const engine::Ref<engine::ParticleSystem>& flash, const char* field) {
    const engine::Transform& from = RequiredPart(muzzle, *this, "Turret", field).GetTransform();
    // The shot's direction is the muzzle's forward axis, so aiming this weapon means turning the
    // muzzle object.
    SendUnturned(_projectileType, from.Position(), from.Forward(), _bulletSpeed);
    engine::ParticleSystem& vfx = RequiredPart(flash, *this, "Turret", "muzzle flash");
    // The flash is moved to the muzzle before it plays, so it need not be a child of it; its
    // rotation is left alone.
    vfx.GetTransform().SetPosition(from.Position());
    vfx.Play();
}

void Turret::Fire(engine::Vector3) {
    // Called only for its exception: a missing pool stops the volley before any shot leaves or the
    // cooldown starts.
    ProjectilePool();
    FireFrom(_muzzlesLeft, _leftMuzzleVFX, "_muzzlesLeft");
    FireFrom(_muzzlesRight, _rightMuzzleVFX, "_muzzlesRight");
    StartCooldown(_cooldown);
}

} // namespace game
