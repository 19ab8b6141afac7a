#pragma once
// The route flight that the helicopter's movement and fuel-ended states share: each frame the
// route rule moves the cursor on (AdvanceRouteCursor), and the helicopter heads for the current
// point while its body turns toward it on the ground plane.
#include "engine/scene/Transform.h"

namespace game {

class Movement;
class Waypath;

class HelicopterFlight {
public:
    // The route's step from where `body` stands: false when the flight is over (the cursor on the
    // last point), the movement then stopped; true otherwise, the cursor moved on when in reach.
    static bool AdvanceRoute(Waypath& route, const engine::Transform& body, Movement& movement);
    // Heads for the route's current point (a zero direction when on it) and turns `body` toward it
    // by at most `rotationSpeed` degrees.
    static void FlyToCurrentPoint(Waypath& route, engine::Transform& body, Movement& movement,
                                  float rotationSpeed);
};

} // namespace game
