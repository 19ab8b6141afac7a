#pragma once
// Waypath: an ordered route of points with a cursor. The points are authored in driving order
// (at least one; checked when the content loads); the cursor starts at the first point. Followers
// (the player's tank, the helicopter) take each step of their drive through AdvanceRouteCursor,
// the one route rule: within 1.0 of the current point the cursor moves on, and the drive ends
// as soon as the cursor stands on the last point, so the last point only ends the drive.
// The route keeps its cursor for the life of its segment (the tank's revive resets it).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Waypath : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Waypath>& t);

    // The point at the cursor.
    engine::Transform& CurrentPath() const;
    // Cursor + 1 < number of points.
    bool HasNextPath() const;
    // Advances the cursor by one and returns the new current point. HasNextPath must hold
    // (InvalidOperationError otherwise, the cursor left where it is).
    engine::Transform& NextWaypath();
    void ResetWaypath() { _currentPathIndex = 0; }
    int GetPathIndex() const { return _currentPathIndex; }
    int PathCount() const { return int(_pathes.size()); }
    // Makes the point at `index` current; `index` must lie in 0 .. count - 1 (ArgumentError).
    void SetPathIndex(int index);

private:
    void ValidateLoaded();
    engine::Transform& PointAt(int index) const;

    std::vector<engine::Ref<engine::SceneObject>> _pathes;
    int _currentPathIndex = 0;
};

// How close a follower must come to the current point before the cursor moves on.
inline constexpr float RouteReachDistance = 1.0f;

// One step of a follower's drive, the follower standing at `position`. When the cursor stands on
// the route's last point the drive is over: false, and nothing changes (a one-point route is over
// at its first step). Otherwise the cursor advances when the follower is within
// RouteReachDistance of the current point, and the answer is true: the follower heads for the
// current point this step, even when the cursor has just reached the last point. So the follower
// takes one more step toward the last point and ends its drive at the next, having come within
// reach of the last-but-one.
bool AdvanceRouteCursor(Waypath& route, const engine::Vector3& position);

} // namespace game
