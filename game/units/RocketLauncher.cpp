/*
 * Fires a rocket from each side of a launcher at one target point, then starts the shared
 * cooldown. Loading checks the setup that firing relies on, and FireSide does the same work for
 * either side with that side's muzzles and flash.
 */
#include "game/units/RocketLauncher.h"

#include "engine/core/Random.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void RocketLauncher::Reflect(engine::TypeBuilder<RocketLauncher>& t) {
    t.Base<Weapon>();
    t.Field("_bulletSpeed", &RocketLauncher::_bulletSpeed, engine::AtLeast(0))
        .Field("_muzzlesLeft", &RocketLauncher::_muzzlesLeft)
        .Field("_muzzlesRight", &RocketLauncher::_muzzlesRight)
        .Field("_leftMuzzleVFX", &RocketLauncher::_leftMuzzleVFX)
        .Field("_rightMuzzleVFX", &RocketLauncher::_rightMuzzleVFX)
        .Field("_projectileType", &RocketLauncher::_projectileType)
        .OnLoaded(&RocketLauncher::ValidateLoaded);
}

void RocketLauncher::ValidateLoaded() {
    CheckShotType(ShotSending::AlongForward, _projectileType, "_projectileType");
    // FireSide picks an index from the list's size, so an empty list would leave it no valid
    // index.
    if (_muzzlesLeft.empty())
        FailLoadCheck(*this, "_muzzlesLeft", "a rocket launcher needs a muzzle on each side");
    if (_muzzlesRight.empty())
        FailLoadCheck(*this, "_muzzlesRight", "a rocket launcher needs a muzzle on each side");
    RequireSet(*this, bool(_leftMuzzleVFX), "_leftMuzzleVFX");
    RequireSet(*this, bool(_rightMuzzleVFX), "_rightMuzzleVFX");
}

void RocketLauncher::FireSide(const std::vector<engine::Ref<engine::SceneObject>>& muzzles,
                              const engine::Ref<Particle>& flash, const engine::Vector3& targetPosition,
                              const char* field) {
    // The index runs from 0 to size - 1: with three muzzles it is 0, 1 or 2.
    const engine::Ref<engine::SceneObject>& picked =
        muzzles[size_t(engine::Random::Range(0, int(muzzles.size())))];
    const engine::Vector3 muzzle =
        RequiredPart(picked, *this, "RocketLauncher", field).GetTransform().Position();
    SendAimed(_projectileType, muzzle, targetPosition, _bulletSpeed);
    RequiredPart(flash, *this, "RocketLauncher", "muzzle flash").PlayIn(muzzle);
}

void RocketLauncher::Fire(engine::Vector3 targetPosition) {
    // Called only for its check, with the result unused: a missing pool throws here, before any
    // rocket, flash or cooldown.
    ProjectilePool();
    FireSide(_muzzlesLeft, _leftMuzzleVFX, targetPosition, "_muzzlesLeft");
    FireSide(_muzzlesRight, _rightMuzzleVFX, targetPosition, "_muzzlesRight");
    // Comes last, so an exception from either side leaves the cooldown unstarted.
    StartCooldown(Cooldown);
}

} // namespace game
