/*
 * Turns a transform toward a point by building a target rotation, flattened to the horizontal or
 * with pitch, and applying it at once or through BoundedTurn.
 */
#include "game/core/TransformExtensions.h"

#include <algorithm>
#include <cmath>

namespace game {
using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

namespace {
Quaternion FlatLook(const engine::Transform& t, const Vector3& point) {
    Vector3 d = math::Normalize(point - t.Position());
    return math::LookRotation(Vector3(d.x, 0, d.z));
}
} // namespace

Quaternion TransformExtensions::BoundedTurn(const Quaternion& p, const Quaternion& q, float speed) {
    // The absolute value treats q and -q as the same rotation, and the cap at 1 keeps rounding
    // from pushing acos out of its domain.
    float c = std::min(std::fabs(math::Dot(p, q)), 1.0f);
    if (c > 0.999999f) return q;
    float a = 2.0f * std::acos(c) * math::Rad2Deg;
    // With 90 degrees left and a speed of 30 the fraction is 1/3, a 30 degree step; with 20 left,
    // 1.5 is capped to 1 and lands on q.
    if (a == 0.0f) return q;
    // SlerpUnclamped takes the shorter arc, so a turn never swings the long way round.
    return math::SlerpUnclamped(p, q, std::min(1.0f, speed / a));
}

void TransformExtensions::LookAtXZ(engine::Transform& transform, const Vector3& point) {
    transform.SetRotation(FlatLook(transform, point));
}

void TransformExtensions::LookAtXZ(engine::Transform& transform, const Vector3& point, float speed) {
    transform.SetRotation(BoundedTurn(transform.Rotation(), FlatLook(transform, point), speed));
}

void TransformExtensions::LookAtSmooth(engine::Transform& transform, const Vector3& point, float speed) {
    Quaternion target = math::LookRotation(math::Normalize(point - transform.Position()));
    transform.SetRotation(BoundedTurn(transform.Rotation(), target, speed));
}

} // namespace game
