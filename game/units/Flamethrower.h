#pragma once
// Flamethrower: an add-on weapon of the player's tank that burns by itself what the tank fights
// (see AttackZoneWeapon). Each firing plays the flame of every muzzle at it; hurts every collider
// within its radius of its damage point that bears its enemy tag and carries an IHealth, once per
// collider, in the order the physics query returns them; then hurts the zone's target directly,
// inside the sphere or not (a target inside it is hurt twice); and cools down for its own
// cooldown, which Weapon's Cooldown and ChangeCooldown do not reach. Its Fire does nothing. The
// load refuses a flamethrower whose flames and muzzles do not pair up one to one.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/units/AttackZoneWeapon.h"
#include "game/units/Particle.h"

namespace game {

class Flamethrower : public AttackZoneWeapon {
public:
    static void Reflect(engine::TypeBuilder<Flamethrower>& t);

    void Fire(engine::Vector3) override {}

protected:
    void FireAt(ITarget& target) override;

private:
    void ValidateLoaded();

    float _cooldown = 1;
    std::vector<engine::Ref<engine::SceneObject>> _muzzles;
    std::vector<engine::Ref<Particle>> _flameVFX;
    engine::Ref<engine::SceneObject> _damagePoint;
    float _radius = 1;
};

} // namespace game
