#pragma once
// Turning helpers on transforms. Bounded turns move at most `speed` degrees per call along the
// shortest arc and land exactly on the target when the remaining angle is within reach.
#include "engine/scene/Transform.h"

namespace game {

class TransformExtensions {
public:
    // Faces the point horizontally at once; a point straight above/below or at the transform's
    // own position gives the identity rotation.
    static void LookAtXZ(engine::Transform& transform, const engine::Vector3& point);
    static void LookAtXZ(engine::Transform& transform, const engine::Vector3& point, float speed);
    // Like the bounded LookAtXZ, toward the full direction (pitch included).
    static void LookAtSmooth(engine::Transform& transform, const engine::Vector3& point, float speed);

    // The bounded step from p toward q by at most `speed` degrees.
    static engine::Quaternion BoundedTurn(const engine::Quaternion& p, const engine::Quaternion& q, float speed);
};

} // namespace game
