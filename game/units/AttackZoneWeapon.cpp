/*
 * Joins a tank weapon's cooldown to the target of the tank that carries it. The zone is looked up
 * on each enable and its target read each frame, so the weapon holds no target of its own.
 */
#include "game/units/AttackZoneWeapon.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyTank.h"

namespace game {

void AttackZoneWeapon::OnEnable() {
    TankWeapon::OnEnable();
    BlueArmyTank* tank = GetComponentInParent<BlueArmyTank>(true);
    if (!tank)
        throw engine::NullReferenceError(
            TypeName() + " on '" + GetSceneObject().Path() +
            "' is mounted on no player's tank: it fires at the tank's attack zone");
    _attackZone = &tank->AttackZone();
}

void AttackZoneWeapon::OnUpdate() {
    TankWeapon::OnUpdate();
    if (!CanFire()) return;
    // FireAt must start the cooldown, or the weapon would fire again on the next frame.
    if (ITarget* target = AttackZone::LiveTargetOf(_attackZone.Get())) FireAt(*target);
}

} // namespace game
