/*
 * Turns the static colliders at and below an object into a Detour mesh and answers nearest-point
 * queries on it. Waking bakes; enabling and disabling only join or leave the scene's NavSystem, so
 * the mesh outlives a disable and is used again without a new bake. While there is no mesh,
 * because none was baked or the bake failed, queries report false or zero.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

NavSurface::NavSurface() = default;
// Copies the settings only: the mesh is uniquely owned, so a copy has none until its own bake.
NavSurface::NavSurface(const NavSurface& other)
    : Component(other), AgentRadius(other.AgentRadius), AgentHeight(other.AgentHeight),
      MaxClimb(other.MaxClimb), MaxSlope(other.MaxSlope), CellSize(other.CellSize),
      CellHeight(other.CellHeight) {
}
NavSurface::~NavSurface() = default;

void NavSurface::OnWake() {
    Bake();
}
void NavSurface::OnEnable() {
    NavSystem::Of(GetScene()).Add(*this);
}

void NavSurface::OnDisable() {
    if (auto* system = GetScene().GetSystem<NavSystem>()) system->Remove(*this);
}

// Detached agents are not re-seated here; NavSystem::RunPhase retries them on its next Tick.
bool NavSurface::Bake() {
    // Agents hold crowd slots of the old mesh: let go of them first.
    if (auto* system = GetScene().GetSystem<NavSystem>())
        for (NavAgent* a : system->Agents())
            if (a->Surface() == this) a->Detach();
    // Dropped before the new bake, so a failure leaves no mesh rather than an outdated one.
    _data.reset();
    std::vector<Collider*> found;
    GetSceneObject().GetComponentsInChildren(found);
    std::vector<const Collider*> statics;
    for (Collider* c : found)
        if (c->IsEnabled() && !c->IsTrigger && !c->GetComponentInParent<RigidBody>()) statics.push_back(c);
    BakeSettings settings{AgentRadius, AgentHeight, MaxClimb, MaxSlope, CellSize, CellHeight};
    std::string error;
    _data = BakeNavMesh(statics, settings, error);
    if (!_data) {
        Log::Error("NavSurface on '{0}': the navigation mesh could not be baked: {1}",
                   GetSceneObject().Path(), error);
        return false;
    }
    return true;
}

bool NavSurface::HasMesh() const {
    return _data != nullptr;
}
int NavSurface::PolygonCount() const {
    return _data ? _data->Polygons : 0;
}

bool NavSurface::SamplePosition(const Vector3& point, const Vector3& searchExtent, Vector3& onMesh) const {
    if (!_data) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed without finding a polygon, leaving `ref` at 0, so both are tested.
    // `onMesh` is written only on success.
    if (dtStatusFailed(
            _data->Query->findNearestPoly(Ptr(point), Ptr(searchExtent), &_data->Filter, &ref, nearest)) ||
        !ref)
        return false;
    onMesh = FromFloats(nearest);
    return true;
}

} // namespace engine
