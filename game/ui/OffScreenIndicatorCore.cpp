/*
 * Gives the arrow code its single-precision screen geometry: projection, visibility test and
 * border placement. The projected point must keep its depth until the last of these has run,
 * because both the test and the placement read the sign of z.
 */
#include "game/ui/OffScreenIndicatorCore.h"

#include "engine/render/Camera.h"

namespace Vantrel::OffScreenIndicator {

engine::Vector3 OffScreenIndicatorCore::GetScreenPosition(const engine::Camera& mainCamera,
                                                          const engine::Vector3& targetPosition) {
    return mainCamera.WorldToScreenPoint(targetPosition);
}

bool OffScreenIndicatorCore::IsTargetVisible(const engine::Vector3& screenPosition, float width,
                                             float height) {
    // A point exactly on an edge, such as x = 0, counts as off screen.
    return screenPosition.z > 0 && screenPosition.x > 0 && screenPosition.x < width && screenPosition.y > 0 &&
           screenPosition.y < height;
}

void OffScreenIndicatorCore::GetArrowIndicatorPositionAndAngle(engine::Vector3& screenPosition, float& angle,
                                                               const engine::Vector3& screenCentre,
                                                               const engine::Vector3& screenBounds) {
    // With centre (960, 540) and bounds (864, 486), the point (2688, 972) in front of the camera
    // gives the ray (1728, 432). The side needs scale 0.5 and the top 1.125, so 0.5 wins: the
    // arrow lands at (1824, 756), turned about 14 degrees.
    PlaceOnBorder<float>(screenPosition, angle, screenCentre, screenBounds);
}

} // namespace Vantrel::OffScreenIndicator
