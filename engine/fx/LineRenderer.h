#pragma once
// LineRenderer: a polyline for the renderer to draw as a camera-facing strip: points (in world
// space, or in the object's local space when UseWorldSpace is off), a width going linearly from
// StartWidth at the first point to EndWidth at the last (times WidthMultiplier), a colour going
// from StartColor to EndColor, and Loop to close the line back to its first point.
// It holds state only; drawing belongs to the renderer, which reads WorldPoint/WidthAt/ColorAt.
// Disabling the component (SetEnabled(false)) hides the line and keeps its points.
#include <span>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Component {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other);

    // Growing keeps the existing points and adds points at the origin; shrinking drops the tail.
    void SetPositionCount(int count);
    int PositionCount() const { return int(_points.size()); }
    // Out-of-range indices are refused with an ArgumentError naming the index and the count.
    void SetPosition(int index, const Vector3& point);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> points);
    const std::vector<Vector3>& Points() const { return _points; }

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = std::max(w, 0.0f); }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = std::max(w, 0.0f); }
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float m) { _widthMultiplier = std::max(m, 0.0f); }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    const Color& EndColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }

    // --- Read-only view for the renderer. ---
    Vector3 WorldPoint(int index) const;
    // Width and colour at point `index` (linear along the point index; a single point takes the
    // start values).
    float WidthAt(int index) const;
    Color ColorAt(int index) const;

    // Content fields: "Positions", "UseWorldSpace", "Loop", "StartWidth", "EndWidth",
    // "WidthMultiplier", "StartColor", "EndColor".
    static void Reflect(TypeBuilder<LineRenderer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Along(int index) const;

    std::vector<Vector3> _points;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 1, _endWidth = 1, _widthMultiplier = 1;
    Color _startColor{1, 1, 1, 1}, _endColor{1, 1, 1, 1};
    bool _registered = false;
};

} // namespace engine
