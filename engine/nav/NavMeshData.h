#pragma once
// Private to engine/nav: the Detour objects behind a NavSurface (Detour's headers are on no one
// else's include path).
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

// Polygon flag every walkable polygon carries (Detour ignores polygons with no flags).
inline constexpr unsigned short WalkableFlag = 1;

struct NavMeshData {
    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        dtFreeCrowd(Crowd);
        dtFreeNavMeshQuery(Query);
        dtFreeNavMesh(Mesh);
    }

    dtNavMesh* Mesh = nullptr;
    dtNavMeshQuery* Query = nullptr;
    dtCrowd* Crowd = nullptr;
    dtQueryFilter Filter;
    int Polygons = 0;
};

struct BakeSettings {
    float AgentRadius, AgentHeight, MaxClimb, MaxSlope, CellSize, CellHeight;
};

// Builds the mesh, its query and a crowd from the colliders' surfaces; on failure returns null and
// sets `error` to what went wrong.
std::unique_ptr<NavMeshData> BakeNavMesh(const std::vector<const Collider*>& colliders,
                                         const BakeSettings& settings, std::string& error);

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}
inline Vector3 FromFloats(const float* f) {
    return Vector3(f[0], f[1], f[2]);
}

} // namespace engine
