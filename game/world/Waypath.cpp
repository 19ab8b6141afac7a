/*
 * Walks a cursor along a list of route points. Point lookups go through PointAt, which checks that
 * the point still exists, and forward moves go through NextWaypath, which refuses to pass the end.
 * AdvanceRouteCursor builds a follower's step on these.
 */
#include "game/world/Waypath.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/world/LoadChecks.h"

namespace game {

void Waypath::Reflect(engine::TypeBuilder<Waypath>& t) {
    t.Field("_pathes", &Waypath::_pathes).OnLoaded(&Waypath::ValidateLoaded);
}

void Waypath::ValidateLoaded() {
    // A route with no point, or with a point that names nothing, leaves its follower nowhere to go.
    if (_pathes.empty()) FailLoadCheck(*this, "_pathes", "a route needs at least one point");
    for (size_t i = 0; i < _pathes.size(); ++i)
        if (!_pathes[i]) FailLoadCheck(*this, engine::Format("_pathes[{0}]", i), "the route point names no object");
}

engine::Transform& Waypath::PointAt(int index) const {
    // at() throws for an index outside the list; a negative one becomes a huge size_t and is
    // caught the same way.
    const engine::Ref<engine::SceneObject>& point = _pathes.at(size_t(index));
    if (!point) throw engine::NullReferenceError(engine::Format("Waypath on '{0}': route point {1} is gone", GetSceneObject().Path(), index));
    return point->GetTransform();
}

engine::Transform& Waypath::CurrentPath() const { return PointAt(_currentPathIndex); }

// With three points this holds at cursor 0 and 1, and not at 2.
bool Waypath::HasNextPath() const { return _currentPathIndex + 1 < int(_pathes.size()); }

engine::Transform& Waypath::NextWaypath() {
    if (!HasNextPath())
        throw engine::InvalidOperationError(
            engine::Format("Waypath on '{0}': no point after {1}", GetSceneObject().Path(), _currentPathIndex));
    ++_currentPathIndex;
    return CurrentPath();
}

void Waypath::SetPathIndex(int index) {
    if (index < 0 || index >= int(_pathes.size())) throw engine::ArgumentError("index");
    // Steps back one and lets NextWaypath move forward, so the point is also checked to exist. For
    // index 0 the cursor is briefly -1, then 0.
    _currentPathIndex = index - 1;
    NextWaypath();
}

bool AdvanceRouteCursor(Waypath& route, const engine::Vector3& position) {
    if (!route.HasNextPath()) return false;
    // A follower exactly 1.0 away counts as having arrived. At most one point is passed per call,
    // even when several lie within reach.
    if (glm::distance(position, route.CurrentPath().Position()) <= RouteReachDistance) route.NextWaypath();
    return true;
}

} // namespace game
