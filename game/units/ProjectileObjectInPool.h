#pragma once
// One entry of the projectile pool: the key, the template copied for it and how many copies are
// made when the pool wakes. Checked when content loads: the template is required; the shells of
// MachineGun and Mortar must be ballistic (those weapons send a world point); those of Tank,
// Automate and Rocket must not be (those weapons send along the shot's own forward axis, which a
// ballistic shell would take for a world point); Turret's must come out unrotated (that weapon
// sends a world direction and does not turn its shots).
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "game/units/ProjectileType.h"

namespace game {

class Projectile;

class ProjectileObjectInPool : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<ProjectileObjectInPool>& t);

    ProjectileType Type() const { return _type; }
    Projectile* Template() const { return _template.Get(); }
    int StartCount() const { return _startCount; }

    // Whether a type's weapons need a ballistic shell, or must not have one.
    static bool NeedsBallistic(ProjectileType type);
    static bool SendsAlongForward(ProjectileType type);

private:
    void ValidateLoaded();

    ProjectileType _type = ProjectileType::Rocket;
    engine::Ref<Projectile> _template;
    int _startCount = 0;
};

} // namespace game
