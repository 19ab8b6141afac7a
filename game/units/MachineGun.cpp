/*
 * Checks the gun's content at load and turns an aim into one shot. FireAt reduces the target to
 * its aim point and passes that to Fire, which draws a muzzle, sends the shell, plays the flash
 * there and starts the cooldown. The cooldown comes last, so a throw from an earlier step leaves
 * it unstarted.
 */
#include "game/units/MachineGun.h"

#include "engine/core/Random.h"
#include "game/units/ITarget.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void MachineGun::Reflect(engine::TypeBuilder<MachineGun>& t) {
    t.Base<AttackZoneWeapon>();
    t.Field("_bulletSpeed", &MachineGun::_bulletSpeed, engine::AtLeast(0))
        .Field("_muzzlesLeft", &MachineGun::_muzzlesLeft)
        .Field("_muzzlesRight", &MachineGun::_muzzlesRight)
        .Field("_leftMuzzleVFX", &MachineGun::_leftMuzzleVFX)
        .Field("_rightMuzzleVFX", &MachineGun::_rightMuzzleVFX)
        .Field("_projectileType", &MachineGun::_projectileType)
        .OnLoaded(&MachineGun::ValidateLoaded);
}

void MachineGun::ValidateLoaded() {
    CheckShotType(ShotSending::WorldPoint, _projectileType, "_projectileType");
    if (_muzzlesLeft.empty())
        FailLoadCheck(*this, "_muzzlesLeft", "a machine gun fires from its left muzzles");
    RequireSet(*this, bool(_leftMuzzleVFX), "_leftMuzzleVFX");
}

void MachineGun::FireAt(ITarget& target) {
    Fire(target.AimTransform().Position());
}

void MachineGun::Fire(engine::Vector3 targetPosition) {
    // The result is ignored: the call is here so that a scene without a pool ends the shot before
    // a shell is sent.
    ProjectilePool();
    // The index needs an exclusive upper bound: with 3 muzzles it must be 0, 1 or 2. The load
    // check keeps the list from being empty.
    const engine::Ref<engine::SceneObject>& picked =
        _muzzlesLeft[size_t(engine::Random::Range(0, int(_muzzlesLeft.size())))];
    const engine::Vector3 muzzle =
        RequiredPart(picked, *this, "MachineGun", "_muzzlesLeft").GetTransform().Position();
    SendUnturned(_projectileType, muzzle, targetPosition, _bulletSpeed);
    engine::ParticleSystem& flash = RequiredPart(_leftMuzzleVFX, *this, "MachineGun", "_leftMuzzleVFX");
    // One flash serves all the left muzzles, so it is moved to the muzzle just drawn before it
    // plays.
    flash.GetTransform().SetPosition(muzzle);
    flash.Play();
    StartCooldown(Cooldown);
}

} // namespace game
