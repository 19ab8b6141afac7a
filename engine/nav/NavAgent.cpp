/*
 * Ties a component to one agent slot in a surface's Detour crowd. TryAttach finds a surface and
 * fills _surface and _index, which the other crowd calls rely on; Detach clears them. The wanted
 * destination is stored apart from the crowd's path, so it outlives a detach and is asked for
 * again on the next attach. Advance copies the crowd's result to the transform, and PushParameters
 * sends speed, size and halt state the other way.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Half sizes of the box searched for the mesh under a point.
Vector3 SearchExtent(float radius, float height) {
    // The default radius 0.5 and height 2 give a box reaching 1 to each side and 2 up and down.
    return Vector3(std::max(radius * 2, 1.0f), height, std::max(radius * 2, 1.0f));
}

float NonNegative(float v, const char* what) {
    // Written as !(v >= 0) so that NaN is refused as well; isfinite then refuses infinity.
    if (!(v >= 0) || !std::isfinite(v))
        throw ArgumentError(std::string("NavAgent: ") + what + " must be 0 or more");
    return v;
}

} // namespace

// Copies the settings only. Destination, surface and crowd index start at their defaults, so a
// copy never shares the original's crowd slot.
NavAgent::NavAgent(const NavAgent& o)
    : Component(o), _speed(o._speed), _angularSpeed(o._angularSpeed), _acceleration(o._acceleration),
      _stoppingDistance(o._stoppingDistance), _radius(o._radius), _height(o._height) {
}

NavAgent::~NavAgent() = default;

void NavAgent::OnEnable() {
    NavSystem::Of(GetScene()).Add(*this);
    TryAttach();
}

void NavAgent::OnDisable() {
    if (auto* system = GetScene().GetSystem<NavSystem>()) system->Remove(*this);
}

void NavAgent::SetSpeed(float v) {
    // NonNegative throws before the assignment, so a refused value leaves the old one in place.
    _speed = NonNegative(v, "speed"), PushParameters();
}
void NavAgent::SetAngularSpeed(float v) {
    // Needs no push: the crowd does not turn the object, Advance does, and it reads this field
    // each time.
    _angularSpeed = NonNegative(v, "angular speed");
}
void NavAgent::SetAcceleration(float v) {
    _acceleration = NonNegative(v, "acceleration"), PushParameters();
}
void NavAgent::SetStoppingDistance(float v) {
    _stoppingDistance = NonNegative(v, "stopping distance");
}
void NavAgent::SetRadius(float v) {
    _radius = NonNegative(v, "radius"), PushParameters();
}
void NavAgent::SetHeight(float v) {
    _height = std::max(NonNegative(v, "height"), 0.01f), PushParameters();
}

void NavAgent::PushParameters() {
    // Nothing is lost by returning here, because TryAttach pushes the current values when the
    // agent joins.
    if (!_surface) return;
    dtCrowdAgentParams p{};
    p.radius = _radius;
    p.height = _height;
    // Top speed 0 with a huge acceleration limit makes the crowd brake at once; with the normal
    // limit the agent would slide on past its stopping point.
    p.maxAcceleration = _stopped || _arrived ? 1e6f : _acceleration;
    p.maxSpeed = _stopped || _arrived ? 0.0f : _speed;
    // Detour needs positive look-ahead ranges even for a point-sized agent.
    const float reach = std::max(_radius, 0.1f);
    // Radius 0.5 gives ranges of 6 and 15; radius 0 uses the 0.1 floor and gives 1.2 and 3.
    p.collisionQueryRange = reach * 12;
    p.pathOptimizationRange = reach * 30;
    p.separationWeight = 2;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    _surface->Data()->Crowd->updateAgentParameters(_index, &p);
}

bool NavAgent::TryAttach() {
    if (_surface) return true;
    auto* system = GetScene().GetSystem<NavSystem>();
    if (!system) return false;
    const Vector3 here = GetTransform().Position();
    const Vector3 extent = SearchExtent(_radius, _height);
    for (NavSurface* s : system->Surfaces()) {
        Vector3 onMesh;
        if (!s->SamplePosition(here, extent, onMesh)) continue;
        dtCrowdAgentParams p{};
        p.radius = _radius;
        p.height = _height;
        // Only the size is given here. PushParameters sends the full set once _surface and _index
        // are set, since it does nothing without a surface.
        int index = s->Data()->Crowd->addAgent(Ptr(onMesh), &p);
        if (index < 0) continue; // that crowd is full
        _surface = s;
        _index = index;
        PushParameters();
        // A destination set while there was no mesh is taken up now.
        if (_hasDestination) RequestTarget();
        return true;
    }
    return false;
}

void NavAgent::Detach() {
    // The surface may have lost its mesh data, and the crowd with it; then there is no slot to
    // give back.
    if (_surface && _surface->Data()) _surface->Data()->Crowd->removeAgent(_index);
    _surface = nullptr;
    _index = -1;
    _hasPath = false;
}

bool NavAgent::RequestTarget() {
    NavMeshData& d = *_surface->Data();
    const Vector3 extent = SearchExtent(_radius, _height);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success yet find no polygon, leaving ref at 0, so both are tested.
    if (dtStatusFailed(d.Query->findNearestPoly(Ptr(_destination), Ptr(extent), &d.Filter, &ref, nearest)) ||
        !ref || !d.Crowd->requestMoveTarget(_index, ref, nearest)) {
        d.Crowd->resetMoveTarget(_index);
        _hasPath = false;
        return false;
    }
    _hasPath = true;
    // Cleared before the push, or the agent would keep the zero speed it got on arriving.
    _arrived = false;
    PushParameters();
    return true;
}

bool NavAgent::SetDestination(const Vector3& destination) {
    // Stored before attaching, so it is kept for a later TryAttach even when this call returns
    // false.
    _destination = destination;
    _hasDestination = true;
    if (!_surface && !TryAttach()) return false;
    return RequestTarget();
}

void NavAgent::SetIsStopped(bool stopped) {
    _stopped = stopped;
    PushParameters();
}

void NavAgent::ResetPath() {
    _hasDestination = false;
    _hasPath = false;
    _arrived = false;
    if (_surface) {
        _surface->Data()->Crowd->resetMoveTarget(_index);
        PushParameters();
    }
}

bool NavAgent::Warp(const Vector3& position) {
    const Vector3 before = GetTransform().Position();
    // TryAttach returns early while attached and samples at the transform's position, so the
    // detach and the move must both come before it.
    Detach();
    GetTransform().SetPosition(position);
    if (!TryAttach()) {
        // No mesh there: stay where it was, on the mesh it stood on.
        GetTransform().SetPosition(before);
        TryAttach();
        return false;
    }
    GetTransform().SetPosition(FromFloats(_surface->Data()->Crowd->getAgent(_index)->npos));
    return true;
}

bool NavAgent::IsPathPartial() const {
    return _surface && _hasPath && _surface->Data()->Crowd->getAgent(_index)->partial;
}

float NavAgent::RemainingDistance() const {
    if (!_surface || !_hasPath) return 0;
    const dtCrowdAgent* a = _surface->Data()->Crowd->getAgent(_index);
    Vector3 at = FromFloats(a->npos);
    float distance = 0;
    bool reachedEnd = false;
    // From (0,0,0) with corners (3,0,0) and (3,0,4) the sum is 3 + 4 = 7. If the last corner is
    // not the path's end and the target is (3,0,10), another 6 makes 13. With no corners the
    // result is the straight line to the target.
    for (int i = 0; i < a->ncorners; ++i) {
        Vector3 corner = FromFloats(&a->cornerVerts[i * 3]);
        distance += math::Distance(at, corner);
        at = corner;
        reachedEnd = (a->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    // Past the corners the crowd looks ahead to, the rest is at least the straight line.
    if (!reachedEnd) distance += math::Distance(at, FromFloats(a->targetPos));
    return distance;
}

Vector3 NavAgent::Velocity() const {
    if (!_surface) return math::Zero;
    return FromFloats(_surface->Data()->Crowd->getAgent(_index)->vel);
}

void NavAgent::Advance(float dt) {
    // Must only be called while attached; _surface is not checked.
    const dtCrowdAgent* a = _surface->Data()->Crowd->getAgent(_index);
    Transform& t = GetTransform();
    t.SetPosition(FromFloats(a->npos));
    // The 0.01 floor lets an agent with stopping distance 0 arrive without having to hit the
    // target exactly.
    if (_hasPath && !_arrived && RemainingDistance() <= std::max(_stoppingDistance, 0.01f)) {
        _arrived = true;
        PushParameters();
    }
    Vector3 flat(a->vel[0], 0, a->vel[2]);
    // A nearly still agent has no dependable heading, so it keeps its rotation. At 120 degrees per
    // second a 1/60 s frame turns it by at most 2 degrees.
    if (math::Magnitude(flat) > 0.05f && _angularSpeed > 0)
        t.SetRotation(math::RotateTowards(t.Rotation(), math::LookRotation(flat), _angularSpeed * dt));
}

} // namespace engine
