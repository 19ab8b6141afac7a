/*
 * Couples the route cursor to the movement. A state calls AdvanceRoute first and FlyToCurrentPoint
 * only when that returned true, since flying on would restart the movement just stopped.
 */
#include "game/units/HelicopterFlight.h"

#include "game/core/TransformExtensions.h"
#include "game/units/Movement.h"
#include "game/world/Waypath.h"

namespace game {

bool HelicopterFlight::AdvanceRoute(Waypath& route, const engine::Transform& body, Movement& movement) {
    if (AdvanceRouteCursor(route, body.Position())) return true;
    movement.Stop();
    return false;
}

void HelicopterFlight::FlyToCurrentPoint(Waypath& route, engine::Transform& body, Movement& movement,
                                         float rotationSpeed) {
    const engine::Vector3 point = route.CurrentPath().Position();
    const engine::Vector3 offset = point - body.Position();
    const float length = glm::length(offset);
    // Normalized by hand because a zero length would divide by zero. An offset of (3, 0, 4) has
    // length 5 and gives (0.6, 0, 0.8).
    movement.Move(length > 1e-5f ? offset / length : engine::Vector3{0, 0, 0});
    TransformExtensions::LookAtXZ(body, point, rotationSpeed);
}

} // namespace game
