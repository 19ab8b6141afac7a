// Recast bake of a NavSurface: the colliders' triangles voxelised, solid insides cut out, the
// walkable area eroded by the agent radius, then polygons, detail mesh and Detour data.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nav/NavMeshData.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Owns the intermediate results of one bake, so each early return frees what was allocated so far.
// Members not yet reached are null, which the rcFree functions accept. Pass it by reference: a
// copy would free the same buffers twice.
struct RecastBuffers {
    rcHeightfield* Solid = nullptr;
    rcCompactHeightfield* Compact = nullptr;
    rcContourSet* Contours = nullptr;
    rcPolyMesh* Polys = nullptr;
    rcPolyMeshDetail* Detail = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(Solid);
        rcFreeCompactHeightfield(Compact);
        rcFreeContourSet(Contours);
        rcFreePolyMesh(Polys);
        rcFreePolyMeshDetail(Detail);
    }
};

// Convex hull (xz) of points, counter-clockwise, for marking a solid's footprint.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    // The hull is built by the monotone chain method, which needs the points sorted by x, then y,
    // without duplicates.
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Room for both chains before the repeated start point is cut off.
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right. A cross product of 0 or less means a right turn or a straight
    // line, so the middle point goes: of (0,0), (1,0), (2,0) only the ends stay.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // Upper chain, right to left. The bound t keeps it from popping points of the finished lower
    // chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped. Points all
    // on one line leave two entries, which the caller skips.
    h.resize(k - 1);
    return h;
}

// Recast keeps the floor inside a closed solid walkable (it only sees the surface); cut it out.
void MarkSolidInsides(rcContext& ctx, const std::vector<const Collider*>& colliders, float cellHeight,
                      rcCompactHeightfield& chf) {
    for (const Collider* c : colliders) {
        // A mesh need not be convex, and its hull could cover open floor, such as that between the
        // walls of a room.
        if (c->Describe().ShapeKind == ShapeDesc::Kind::Mesh) continue;
        std::vector<Vector3> v;
        std::vector<int> idx;
        c->AppendWorldTriangles(v, idx);
        if (v.empty()) continue;
        float lo = v[0].y, hi = v[0].y;
        std::vector<Vector2> flat;
        for (const Vector3& p : v) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
            flat.push_back({p.x, p.z});
        }
        // The footprint is cut over one height range for the whole solid. With cell height 0.2, a
        // box from 0 to 1 is cut from -0.4 to 0.6: the floor at 0 goes and the top at 1 stays.
        std::vector<Vector2> hull = Hull(flat);
        // A shape with no area seen from above has no inside to cut.
        if (hull.size() < 3) continue;
        // Recast wants x, y, z triples here but tests only x and z; the height range is passed
        // separately.
        std::vector<float> poly;
        for (const Vector2& h : hull)
            poly.insert(poly.end(), {h.x, lo, h.y});
        // Shrink by a hair so the floor cells just outside the walls stay; keep the top walkable.
        rcMarkConvexPolyArea(&ctx, poly.data(), int(hull.size()), lo - cellHeight * 2, hi - cellHeight * 2,
                             RC_NULL_AREA, chf);
    }
}

// Turns world-unit settings into Recast's cell units. verts must not be empty, since verts[0] is
// read.
rcConfig ConfigFor(const BakeSettings& s, const std::vector<Vector3>& verts) {
    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.MaxSlope;
    // Rounded against the agent, so the grid never grants more than the settings do. With cell
    // height 0.25 and cell size 0.5, height 1.8 becomes 8 cells, climb 0.4 becomes 1 and radius
    // 0.6 becomes 2.
    cfg.walkableHeight = int(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.MaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.AgentRadius / cfg.cs));
    // 12 world units in cells, so 24 at cell size 0.5.
    cfg.maxEdgeLen = int(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: 64 cells of size 0.5 cover 16 square units, so a larger cell size
    // discards larger islands.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // The grid size is worked out from these bounds, so they must be filled first.
    rcCalcBounds(Ptr(verts[0]), int(verts.size()), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Phase 1: triangles to a compact height field of walkable spans, solid insides cut out.
const char* Voxelise(rcContext& ctx, const rcConfig& cfg, const std::vector<Vector3>& verts,
                     const std::vector<int>& tris, const std::vector<const Collider*>& colliders,
                     RecastBuffers& b) {
    const float* flat = Ptr(verts[0]);
    const int nverts = int(verts.size()), ntris = int(tris.size() / 3);
    // Stored in b straight away, so the failure returns below still free it.
    b.Solid = rcAllocHeightfield();
    if (!b.Solid ||
        !rcCreateHeightfield(&ctx, *b.Solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "the height field could not be created (area too large for the cell size?)";
    // Zero is Recast's unwalkable area, and the next call marks only triangles within the slope
    // limit, so steep ones keep this value.
    std::vector<unsigned char> areas(size_t(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, flat, nverts, tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, flat, nverts, tris.data(), areas.data(), ntris, *b.Solid,
                              cfg.walkableClimb))
        return "rasterising the colliders failed";
    // This filter can make low obstacles walkable, while the two after it only take walkability
    // away, so it has to run first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.Solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.Solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.Solid);
    b.Compact = rcAllocCompactHeightfield();
    if (!b.Compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.Solid, *b.Compact))
        return "building the compact height field failed";
    // Done before BuildPolygons erodes the area, so the agent radius is also kept clear around the
    // cut-outs.
    MarkSolidInsides(ctx, colliders, cfg.ch, *b.Compact);
    // Null means success; otherwise each phase returns the text that BakeNavMesh hands back as its
    // error.
    return nullptr;
}

// Phase 2: the walkable area, eroded by the agent radius, as regions, contours and polygons.
const char* BuildPolygons(rcContext& ctx, const rcConfig& cfg, RecastBuffers& b) {
    // The order matters: erosion changes what is walkable, the distance field measures that, and
    // the regions grow from the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.Compact) ||
        !rcBuildDistanceField(&ctx, *b.Compact) ||
        !rcBuildRegions(&ctx, *b.Compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return "building walkable regions failed";
    b.Contours = rcAllocContourSet();
    b.Polys = rcAllocPolyMesh();
    b.Detail = rcAllocPolyMeshDetail();
    if (!b.Contours || !b.Polys || !b.Detail ||
        !rcBuildContours(&ctx, *b.Compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.Contours) ||
        !rcBuildPolyMesh(&ctx, *b.Contours, cfg.maxVertsPerPoly, *b.Polys) ||
        !rcBuildPolyMeshDetail(&ctx, *b.Polys, *b.Compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *b.Detail))
        return "building polygons failed";
    // Detour refuses a mesh without polygons, so stopping here gives the caller a more useful
    // reason.
    if (b.Polys->npolys == 0) return "nothing is walkable for an agent of this size";
    // Detour's filters go by flags, not areas. A polygon left at 0 shares no bit with the include
    // flags and is never used for a path.
    for (int i = 0; i < b.Polys->npolys; ++i)
        b.Polys->flags[i] = b.Polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    return nullptr;
}

// Phase 3: the Detour mesh, its query and the crowd.
const char* MakeDetour(const rcConfig& cfg, const BakeSettings& s, const RecastBuffers& b,
                       NavMeshData& data) {
    dtNavMeshCreateParams params{};
    params.verts = b.Polys->verts;
    params.vertCount = b.Polys->nverts;
    params.polys = b.Polys->polys;
    params.polyAreas = b.Polys->areas;
    params.polyFlags = b.Polys->flags;
    params.polyCount = b.Polys->npolys;
    params.nvp = b.Polys->nvp;
    params.detailMeshes = b.Detail->meshes;
    params.detailVerts = b.Detail->verts;
    params.detailVertsCount = b.Detail->nverts;
    params.detailTris = b.Detail->tris;
    params.detailTriCount = b.Detail->ntris;
    // These three are in world units, unlike the fields of the same names in cfg, which count
    // cells.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.MaxClimb;
    rcVcopy(params.bmin, b.Polys->bmin);
    rcVcopy(params.bmax, b.Polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navSize = 0;
    // Copies what it needs into navData, so the Recast buffers can be freed once the bake ends.
    if (!dtCreateNavMeshData(&params, &navData, &navSize)) return "creating the Detour mesh data failed";
    data.Mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands navData to the mesh, which frees it later. When init fails the mesh
    // has not taken it, so it is freed here.
    if (!data.Mesh || dtStatusFailed(data.Mesh->init(navData, navSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        return "initialising the Detour mesh failed";
    }
    data.Query = dtAllocNavMeshQuery();
    data.Crowd = dtAllocCrowd();
    // The query gets 4096 search nodes. The crowd holds 256 agents, after which addAgent fails and
    // NavAgent tries the next surface. The largest agent radius is at least 2, and 4 for a baked
    // radius of 1.
    if (!data.Query || dtStatusFailed(data.Query->init(data.Mesh, 4096)) || !data.Crowd ||
        !data.Crowd->init(256, std::max(2.0f, s.AgentRadius * 4), data.Mesh))
        return "initialising the path query or crowd failed";
    // NavAgent picks its target with data.Filter while the crowd plans with its own filter 0. Both
    // need the same flags, or an agent could be sent to a polygon its path may not enter.
    data.Filter.setIncludeFlags(WalkableFlag);
    data.Crowd->getEditableFilter(0)->setIncludeFlags(WalkableFlag);
    data.Polygons = b.Polys->npolys;
    return nullptr;
}

} // namespace

std::unique_ptr<NavMeshData> BakeNavMesh(const std::vector<const Collider*>& colliders, const BakeSettings& s,
                                         std::string& error) {
    std::vector<Vector3> verts;
    std::vector<int> tris;
    for (const Collider* c : colliders)
        c->AppendWorldTriangles(verts, tris);
    // Also protects the later phases, which read verts[0].
    if (tris.empty()) {
        error = "no static colliders to bake from";
        return nullptr;
    }
    // False turns off Recast's logging and timers, so failures are reported only through the
    // returned texts.
    rcContext ctx(false);
    const rcConfig cfg = ConfigFor(s, verts);
    RecastBuffers b;
    auto data = std::make_unique<NavMeshData>();
    // Each phase reads what the one before left in b, so the first failure skips the rest and data
    // is released on return.
    const char* failure = Voxelise(ctx, cfg, verts, tris, colliders, b);
    if (!failure) failure = BuildPolygons(ctx, cfg, b);
    if (!failure) failure = MakeDetour(cfg, s, b, *data);
    if (failure) {
        error = failure;
        return nullptr;
    }
    return data;
}

} // namespace engine
