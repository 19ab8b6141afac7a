/*
 * Checks the mortar's content at load and fires one shell per call to Fire, starting the cooldown
 * last so that a throw on the way leaves it unstarted.
 */
#include "game/units/Mortar.h"

#include <optional>

#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void Mortar::Reflect(engine::TypeBuilder<Mortar>& t) {
    t.Base<TriggerZoneWeapon>();
    t.Field("_muzzle", &Mortar::_muzzle)
        .Field("_fireVFX", &Mortar::_fireVFX)
        .Field("_projectileType", &Mortar::_projectileType)
        .OnLoaded(&Mortar::ValidateLoaded);
}

void Mortar::ValidateLoaded() {
    CheckShotType(ShotSending::WorldPoint, _projectileType, "_projectileType");
    RequireSet(*this, bool(_muzzle), "_muzzle");
    RequireSet(*this, bool(_fireVFX), "_fireVFX");
}

void Mortar::Fire(engine::Vector3 targetPosition) {
    // Called only for its failure: a scene without a pool stops the shot before the shell, the
    // effect and the cooldown.
    ProjectilePool();
    const engine::Vector3 muzzle =
        RequiredPart(_muzzle, *this, "Mortar", "_muzzle").GetTransform().Position();
    SendUnturned(_projectileType, muzzle, targetPosition, std::nullopt);
    RequiredPart(_fireVFX, *this, "Mortar", "_fireVFX").Play();
    StartCooldown(Cooldown);
}

} // namespace game
