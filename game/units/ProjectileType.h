#pragma once

namespace game {

// The key of the projectile pool.
enum class ProjectileType {
    Rocket = 0,
    Tank = 1,
    Automate = 2,
    MachineGun = 3,
    Turret = 4,
    Mortar = 5,
    MechRockets = 6
};

// The member's name ("Rocket"), or "ProjectileType(?)" for a value outside the list.
const char* ToString(ProjectileType type);

} // namespace game
