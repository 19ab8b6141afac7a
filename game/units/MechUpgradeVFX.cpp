/*
 * Lends the part's flames to the player's tank while the part is enabled, remembering the effects
 * object that received them so that disabling takes them back from that same one.
 */
#include "game/units/MechUpgradeVFX.h"

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/TankVFX.h"

namespace game {

void MechUpgradeVFX::Reflect(engine::TypeBuilder<MechUpgradeVFX>& t) {
    t.Field("_efffects", &MechUpgradeVFX::_efffects);
}

void MechUpgradeVFX::OnEnable() {
    BlueArmyTank* tank = GetScene().FindObjectOfType<BlueArmyTank>(true);
    if (!tank)
        throw engine::NullReferenceError("MechUpgradeVFX on '" + GetSceneObject().Path() +
                                         "' finds no player's tank in the scene");
    TankVFX& vfx = tank->Effects();
    _tankVFX = &vfx;
    for (const engine::Ref<engine::ParticleSystem>& flame : _efffects)
        vfx.AddFlame(flame.Get());
}

void MechUpgradeVFX::OnDisable() {
    // The Ref is empty when the tank's effects went first, or when OnEnable threw before setting
    // it; either way there is nothing to take the flames from.
    TankVFX* vfx = _tankVFX.Get();
    if (!vfx) return;
    for (const engine::Ref<engine::ParticleSystem>& flame : _efffects)
        vfx->RemoveFlame(flame.Get());
}

} // namespace game
