#pragma once
// One entry of the projectile pool: the key, the template copied for it and how many copies are
// made when the pool wakes. Checked when content loads: the template is required; the shells of
// MachineGun and Mortar must be ballistic (those weapons send a world point); those of Tank,
// Automate and Rocket must not be (those weapons send along the shot's own forward axis, which a
// ballistic shell would take for a world point); Turret's must come out unrotated (that weapon
// sends a world direction and does not turn its shots). The same rules decide which types a
// weapon may name, by how it sends its shots (Suits): along the shot's turned forward axis Tank,
// Automate or Rocket; a world point MachineGun or Mortar; an unturned world direction Turret only.
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "game/units/ProjectileType.h"

namespace game {

class Projectile;

// How a weapon sends its shots.
enum class ShotSending {
    AlongForward,           // turned toward the target, sent along the shot's own forward axis
    WorldPoint,             // unturned, sent with a world point (a ballistic shell turns to it)
    WorldDirectionUnturned, // unturned, sent with a world direction
};

class ProjectileObjectInPool : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<ProjectileObjectInPool>& t);

    ProjectileType Type() const { return _type; }
    Projectile* Template() const { return _template.Get(); }
    int StartCount() const { return _startCount; }

    // Whether a type's weapons need a ballistic shell, or must not have one.
    static bool NeedsBallistic(ProjectileType type);
    static bool SendsAlongForward(ProjectileType type);
    // Whether a weapon sending its shots so may name `type`, and the reason it may not.
    static bool Suits(ShotSending sending, ProjectileType type);
    static std::string WhyNot(ShotSending sending, ProjectileType type);

private:
    void ValidateLoaded();

    ProjectileType _type = ProjectileType::Rocket;
    engine::Ref<Projectile> _template;
    int _startCount = 0;
};

} // namespace game
