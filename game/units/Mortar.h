#pragma once
// Mortar: an add-on weapon of the player's tank that fires by itself at enemies inside its trigger
// (see TriggerZoneWeapon). Each firing sends one ballistic shell from its muzzle, unturned, at the
// speed the shell has, with the enemy collider's position as its world point (the shell turns to
// it), plays its fire effect where that stands and cools down for Weapon's Cooldown. The load
// refuses a projectile type without ballistic shells and a mortar without its muzzle or effect.
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/units/ProjectileType.h"
#include "game/units/TriggerZoneWeapon.h"

namespace game {

class Mortar : public TriggerZoneWeapon {
public:
    static void Reflect(engine::TypeBuilder<Mortar>& t);

    // Throws InvalidOperationError when the scene has no projectile pool; the mortar stays ready.
    void Fire(engine::Vector3 targetPosition) override;

private:
    void ValidateLoaded();

    engine::Ref<engine::SceneObject> _muzzle;
    engine::Ref<engine::ParticleSystem> _fireVFX;
    ProjectileType _projectileType = ProjectileType::Mortar;
};

} // namespace game
