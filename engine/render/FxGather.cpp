/*
 * Turns active lines, trails and particles into plain coloured triangles appended to one vertex
 * list. Lines and trails are first copied into a common point list, which AppendStrip widens into
 * a ribbon; particles become two triangles each. GatherEffects runs the three in a fixed order and
 * needs queue.View filled in beforehand.
 */
#include "engine/render/FxGather.h"

#include "engine/fx/FxRegistry.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {
namespace {

struct StripPoint {
    Vector3 Position;
    float Width;
    Color Tint;
};

// A strip through the points, each cross-section perpendicular to both the line and the view
// ray, so it shows its full width from any side.
void AppendStrip(const std::vector<StripPoint>& points, const Vector3& eye, std::vector<ColoredVertex>& out) {
    size_t n = points.size();
    // One point has no direction to widen across, so it draws nothing.
    if (n < 2) return;
    std::vector<Vector3> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction between their two neighbours, which gives adjoining
        // segments a shared edge; the end points fall back to themselves on the missing side.
        Vector3 prev = points[i > 0 ? i - 1 : i].Position, next = points[i + 1 < n ? i + 1 : i].Position;
        Vector3 tangent = math::Normalize(next - prev);
        Vector3 side = math::Normalize(glm::cross(tangent, points[i].Position - eye)) * (points[i].Width * 0.5f);
        left[i] = points[i].Position - side;
        right[i] = points[i].Position + side;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const Color &a = points[i].Tint, &b = points[i + 1].Tint;
        // Each gap between points is two triangles sharing the left[i] to right[i + 1] diagonal: 4
        // points give 3 gaps, 6 triangles and 18 vertices.
        out.insert(out.end(), {{left[i], a}, {right[i], a}, {right[i + 1], b}});
        out.insert(out.end(), {{left[i], a}, {right[i + 1], b}, {left[i + 1], b}});
    }
}

void GatherLines(const FxRegistry& fx, const Vector3& eye, std::vector<ColoredVertex>& out) {
    std::vector<StripPoint> points;
    for (const LineRenderer* line : fx.LineRenderers()) {
        if (!line->IsActiveAndEnabled()) continue;
        points.clear();
        for (int i = 0; i < line->PositionCount(); ++i)
            points.push_back({line->WorldPoint(i), line->WidthAt(i), line->ColorAt(i)});
        // Repeating the first point closes the loop: 3 points become 4, which gives 3 segments
        // instead of 2.
        if (line->Loop() && !points.empty()) points.push_back(points.front());
        AppendStrip(points, eye, out);
    }
}

void GatherTrails(const FxRegistry& fx, const Vector3& eye, std::vector<ColoredVertex>& out) {
    std::vector<StripPoint> points;
    for (const TrailRenderer* trail : fx.TrailRenderers()) {
        if (!trail->IsActiveAndEnabled()) continue;
        points.clear();
        for (int i = 0; i < trail->PointCount(); ++i)
            points.push_back({trail->Points()[size_t(i)].Position, trail->WidthAt(i), trail->ColorAt(i)});
        AppendStrip(points, eye, out);
    }
}

// Particles all use the camera's own axes, so the squares lie parallel to the image plane, unlike
// strips, which turn towards the eye point by point. A size of 2 puts the corners 1 unit either
// side of the centre along each axis.
void GatherParticles(const FxRegistry& fx, const Vector3& right, const Vector3& up, std::vector<ColoredVertex>& out) {
    for (const ParticleSystem* system : fx.ParticleSystems()) {
        if (!system->IsActiveAndEnabled()) continue;
        auto positions = system->Positions();
        auto sizes = system->Sizes();
        auto colors = system->Colors();
        for (size_t i = 0; i < positions.size(); ++i) {
            Vector3 r = right * (sizes[i] * 0.5f), u = up * (sizes[i] * 0.5f);
            const Vector3& p = positions[i];
            const Color& c = colors[i];
            out.insert(out.end(), {{p - r - u, c}, {p + r - u, c}, {p + r + u, c}});
            out.insert(out.end(), {{p - r - u, c}, {p + r + u, c}, {p - r + u, c}});
        }
    }
}

} // namespace

void GatherEffects(const Scene& scene, const Vector3& cameraRight, const Vector3& cameraUp, RenderQueue& queue) {
    const FxRegistry* fx = scene.GetSystem<FxRegistry>();
    if (!fx || !queue.View.HasCamera) return;
    // The append order is the draw order: where effects overlap on screen, trails blend over lines
    // and particles over both.
    GatherLines(*fx, queue.View.CameraPosition, queue.Overlay);
    GatherTrails(*fx, queue.View.CameraPosition, queue.Overlay);
    GatherParticles(*fx, cameraRight, cameraUp, queue.Overlay);
}

} // namespace engine
