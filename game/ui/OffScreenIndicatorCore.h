#pragma once
// OffScreenIndicatorCore: the screen geometry of the off-screen arrows, in pixels from the
// bottom-left corner (z the depth in front of the camera).
//
// The edge placement puts the arrow on the border of the rectangle `screenBounds` around
// `screenCentre`, on the ray from the centre toward the object, turned by atan2 of that ray (0
// pointing right, 90 degrees up); an object behind the camera (z < 0) has its ray mirrored, so the
// arrow points to where the object lies once the player turns. The placement scales the ray to the
// nearer border instead of intersecting through the slope's tangent, so straight above and straight
// below land on the top and bottom borders in single and double precision alike (the tangent of
// a rounded right angle has either sign); an object on the camera's axis behind it (a ray of zero
// length) gets the bottom border, pointing down.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Vantrel::OffScreenIndicator {

class OffScreenIndicatorCore {
public:
    static engine::Vector3 GetScreenPosition(const engine::Camera& mainCamera,
                                             const engine::Vector3& targetPosition);
    // In front of the camera and strictly inside the screen of `width` x `height` pixels.
    static bool IsTargetVisible(const engine::Vector3& screenPosition, float width, float height);
    // Moves `screenPosition` onto the border (z := 0) and sets `angle` in radians.
    static void GetArrowIndicatorPositionAndAngle(engine::Vector3& screenPosition, float& angle,
                                                  const engine::Vector3& screenCentre,
                                                  const engine::Vector3& screenBounds);

    // The placement in any precision (the float form above is this one).
    template <class T>
    static void PlaceOnBorder(glm::vec<3, T>& screenPosition, T& angle, const glm::vec<3, T>& screenCentre,
                              const glm::vec<3, T>& screenBounds) {
        glm::vec<3, T> p = screenPosition - screenCentre;
        if (p.z < 0) p = -p;
        if (p.x == 0 && p.y == 0) {
            angle = -glm::half_pi<T>();
            screenPosition = glm::vec<3, T>(0, -screenBounds.y, 0) + screenCentre;
            return;
        }
        angle = std::atan2(p.y, p.x);
        // The border the ray reaches first: the scale that brings x to the side, or y to the top.
        const T toSide = p.x != 0 ? screenBounds.x / std::abs(p.x) : std::numeric_limits<T>::infinity();
        const T toTop = p.y != 0 ? screenBounds.y / std::abs(p.y) : std::numeric_limits<T>::infinity();
        const T scale = std::min(toSide, toTop);
        screenPosition = glm::vec<3, T>(p.x * scale, p.y * scale, 0) + screenCentre;
    }
};

} // namespace Vantrel::OffScreenIndicator
