#pragma once
// NavSurface: a navigation mesh baked from the static colliders under its object (Recast), and
// the crowd (DetourCrowd) that moves the NavAgents standing on it.
//
// Rules:
// - It bakes once, when it wakes, from every enabled, non-trigger collider on its object and its
//   active descendants that has no RigidBody above it. The inside of a closed solid (box,
//   sphere, capsule, cylinder) is never walkable; its top is, where an agent fits.
// - Agent settings (radius, height, climb, slope) shape the bake and are read then.
// - A failed bake (no geometry, or Recast refusing it) is logged naming the object and leaves
//   the surface empty: agents find no path on it.
// - Owned by its object; agents on it are detached when it is disabled or destroyed.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T> class TypeBuilder;

struct NavMeshData;

class NavSurface : public Component {
public:
    NavSurface();
    NavSurface(const NavSurface& other);
    ~NavSurface() override;
    // Content fields: the public settings below, by their names. Sizes at or below 0 fall back
    // to their defaults when loaded.
    static void Reflect(TypeBuilder<NavSurface>& t);

    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    float MaxClimb = 0.4f;   // highest step an agent walks up
    float MaxSlope = 45.0f;  // degrees
    float CellSize = 0.2f;   // horizontal voxel size of the bake
    float CellHeight = 0.1f; // vertical voxel size of the bake

    // Bakes again from the colliders as they stand now (agents on it are re-seated).
    bool Bake();
    bool HasMesh() const;
    // Walkable polygons in the baked mesh.
    int PolygonCount() const;
    // The nearest point on the mesh within `searchExtent` (half sizes) of `point`, if any.
    bool SamplePosition(const Vector3& point, const Vector3& searchExtent, Vector3& onMesh) const;

    NavMeshData* Data() const { return _data.get(); }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ValidateLoaded();
    std::unique_ptr<NavMeshData> _data;
};

} // namespace engine
