/*
 * Turns the two pool keys into their names for messages, and raises the error that the pool
 * entries' load checks share.
 */
#include "engine/content/ContentError.h"
#include "engine/content/LoadCheck.h"
#include "game/units/ParticleType.h"
#include "game/units/Pool.h"
#include "game/units/ProjectileType.h"

#include <iterator>

namespace game {

const char* ToString(ProjectileType type) {
    // Indexed by the enum's value, so the order must follow ProjectileType: 3 gives "MachineGun",
    // while 7 is past the end and gives the fallback.
    static constexpr const char* names[] = {"Rocket", "Tank",   "Automate",   "MachineGun",
                                            "Turret", "Mortar", "MechRockets"};
    const int i = int(type);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "ProjectileType(?)";
}

const char* ToString(ParticleType type) {
    // Must keep the order of ParticleType, whose values index it.
    static constexpr const char* names[] = {"ExplosionMedium", "ExplosionLarge", "ExplosionSmall",
                                            "Confetti",        "Fire",           "BulletExplosion"};
    const int i = int(type);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "ParticleType(?)";
}

void pool_detail::FailEntryCheck(const std::string& field, const std::string& reason) {
    // The field is appended to the path of the object being checked: path "a" and field
    // "_template" give "a._template", and an empty path gives the field alone.
    const std::string& at = engine::LoadCheckPath();
    throw engine::ContentError(engine::LoadCheckFile(), at.empty() ? field : at + "." + field, reason);
}

} // namespace game
