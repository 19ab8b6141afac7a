/*
 * Holds the rules that match a projectile type to the way its weapon sends shots, and applies them
 * to a pool entry when content loads. NeedsBallistic and SendsAlongForward sort the types, and
 * both Suits and ValidateLoaded rely on them, so a weapon's choice of type and the template behind
 * it are judged by the same grouping. A change to either group therefore affects both checks.
 */
#include "game/units/ProjectileObjectInPool.h"

#include <cmath>

#include "game/units/Pool.h"
#include "game/units/ProjectileBallistic.h"

namespace game {

void ProjectileObjectInPool::Reflect(engine::TypeBuilder<ProjectileObjectInPool>& t) {
    t.Field("_type", &ProjectileObjectInPool::_type)
        .Field("_template", &ProjectileObjectInPool::_template)
        .Field("_startCount", &ProjectileObjectInPool::_startCount,
               engine::Between(0, pool_detail::MaxStartCount))
        .OnLoaded(&ProjectileObjectInPool::ValidateLoaded);
}

bool ProjectileObjectInPool::NeedsBallistic(ProjectileType type) {
    // MechRockets is in neither this group nor the forward one, and it is not Turret: Suits
    // refuses it for every way of sending, and ValidateLoaded asks only that its template be set.
    return type == ProjectileType::MachineGun || type == ProjectileType::Mortar;
}

bool ProjectileObjectInPool::SendsAlongForward(ProjectileType type) {
    return type == ProjectileType::Tank || type == ProjectileType::Automate || type == ProjectileType::Rocket;
}

bool ProjectileObjectInPool::Suits(ShotSending sending, ProjectileType type) {
    switch (sending) {
    case ShotSending::AlongForward:
        return SendsAlongForward(type);
    case ShotSending::WorldPoint:
        return NeedsBallistic(type);
    case ShotSending::WorldDirectionUnturned:
        return type == ProjectileType::Turret;
    }
    // Reached only by a value outside the enum, which suits no type.
    return false;
}

std::string ProjectileObjectInPool::WhyNot(ShotSending sending, ProjectileType type) {
    // The text is a refusal whatever the type, so it makes sense only after Suits has returned
    // false. For WorldPoint and Tank it begins "the projectile type Tank has no ballistic shells".
    const std::string named = std::string("the projectile type ") + ToString(type);
    switch (sending) {
    case ShotSending::AlongForward:
        return named + " is not one an aiming weapon may send along its turned forward axis; it needs "
                       "Rocket, Tank or Automate";
    case ShotSending::WorldPoint:
        return named +
               " has no ballistic shells; a weapon that sends a world point needs MachineGun or Mortar";
    case ShotSending::WorldDirectionUnturned:
        return named +
               " may be turned by the weapons that aim; a weapon that sends a world direction unturned "
               "needs Turret";
    }
    return named;
}

void ProjectileObjectInPool::ValidateLoaded() {
    const std::string type = ToString(_type);
    const Projectile* projectile = _template.Get();
    if (!projectile)
        pool_detail::FailEntryCheck("_template", "every pool entry needs a template with a Projectile");
    // The cast tells the template's actual class, so a class derived from ProjectileBallistic
    // counts as ballistic too.
    const bool ballistic = dynamic_cast<const ProjectileBallistic*>(projectile) != nullptr;
    if (NeedsBallistic(_type) && !ballistic)
        pool_detail::FailEntryCheck(
            "_template",
            "the " + type + " weapon sends a world point: its template needs a ProjectileBallistic");
    // Types outside both groups, such as Turret, pass this check and the one above with either
    // kind of projectile.
    if (SendsAlongForward(_type) && ballistic)
        pool_detail::FailEntryCheck("_template",
                                    "the " + type +
                                        " weapons send their shots along the shot's own forward axis, "
                                        "which a ProjectileBallistic takes for a world point: its "
                                        "template needs a plain Projectile");
    if (_type == ProjectileType::Turret) {
        const engine::Quaternion r = projectile->GetTransform().LocalRotation();
        // For a unit quaternion w is the cosine of half the angle, and w = -1 is also no rotation,
        // hence the inner abs. A quarter turn has w near 0.707, is off by 0.293 and is refused;
        // the tolerance lets through about half a degree.
        if (std::abs(std::abs(r.w) - 1.0f) > 1e-5f)
            pool_detail::FailEntryCheck(
                "_template", "the Turret weapon sends a world direction and does not turn its shots: its "
                             "template must not be rotated");
    }
}

} // namespace game
