/*
 * Stores a polyline's points and style and answers per-point queries on them. WidthAt and ColorAt
 * both go through Along, which turns an index into a fraction of the line, while WorldPoint
 * applies the object's transform when needed. Enabling the component adds it to the scene's
 * FxRegistry, and disabling takes it out.
 */
#include "engine/fx/LineRenderer.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/fx/FxRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

// _registered is not copied and stays false: the copy has not been added to a registry, and its
// own OnEnable does that.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Component(other), _points(other._points), _useWorldSpace(other._useWorldSpace), _loop(other._loop),
      _startWidth(other._startWidth), _endWidth(other._endWidth), _widthMultiplier(other._widthMultiplier),
      _startColor(other._startColor), _endColor(other._endColor) {
}

void LineRenderer::SetPositionCount(int count) {
    _points.resize(size_t(std::max(count, 0)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& point) {
    if (index < 0 || index >= PositionCount())
        throw ArgumentError("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(PositionCount() - 1) + "; call SetPositionCount first");
    _points[size_t(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount())
        throw ArgumentError("LineRenderer.GetPosition: index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(PositionCount() - 1));
    return _points[size_t(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    _points.assign(points.begin(), points.end());
}

Vector3 LineRenderer::WorldPoint(int index) const {
    const Vector3 p = GetPosition(index);
    // A detached component has no transform to apply, so its points come back unchanged.
    return _useWorldSpace || !IsAttached() ? p : GetTransform().TransformPoint(p);
}

float LineRenderer::Along(int index) const {
    // A single point would divide by zero, so it gets 0; with 5 points, index 1 gives 1/4 = 0.25.
    return PositionCount() > 1 ? float(index) / float(PositionCount() - 1) : 0.0f;
}

float LineRenderer::WidthAt(int index) const {
    return math::Lerp(_startWidth, _endWidth, Along(index)) * _widthMultiplier;
}

Color LineRenderer::ColorAt(int index) const {
    return Color::Lerp(_startColor, _endColor, Along(index));
}

void LineRenderer::OnEnable() {
    GetScene().EnsureSystem<FxRegistry>().Add(this);
    _registered = true;
}

void LineRenderer::OnDisable() {
    // The lookup may yield null, in which case there is nothing to remove from.
    if (_registered)
        if (auto* r = GetScene().GetSystem<FxRegistry>()) r->Remove(this);
    _registered = false;
}

} // namespace engine
