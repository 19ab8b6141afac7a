#pragma once
// TrailRenderer: the streak an object leaves behind it. In its late update (after the object
// has moved this frame, on game time) it records the object's world position as a new point
// once the object has moved at least MinVertexDistance from the newest recorded point, and
// forgets points older than Time seconds. Points() run from the oldest to the newest, and the
// live head (the object's current position) comes last while Emitting. Width goes from
// StartWidth at the head to EndWidth at the tail, colour likewise, by age over Time.
// Clear() forgets every point (a pooled projectile clears its trail when it is fired again, so no
// streak joins its old and new positions). Not emitting: no new points; old ones still expire.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
public:
    struct Point {
        Vector3 Position;
        double Time; // game time it was recorded at
    };

    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = std::max(seconds, 0.0f); }
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float d) { _minVertexDistance = std::max(d, 0.0f); }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = std::max(w, 0.0f); }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = std::max(w, 0.0f); }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    const Color& EndColor() const { return _endColor; }
    void SetEndColor(const Color& c) { _endColor = c; }

    void Clear();

    // --- Read-only view for the renderer (world space). ---
    const std::vector<Point>& Points() const { return _view; }
    int PointCount() const { return int(_view.size()); }
    float WidthAt(int index) const;
    Color ColorAt(int index) const;

    // One recording step at game time `now` (the late update calls it).
    void Record(double now);

    // Content fields: "Time", "MinVertexDistance", "Emitting", "StartWidth", "EndWidth",
    // "StartColor", "EndColor".
    static void Reflect(TypeBuilder<TrailRenderer>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    float AgeFraction(int index) const;
    void RebuildView(double now);

    float _time = 5;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    float _startWidth = 1, _endWidth = 0;
    Color _startColor{1, 1, 1, 1}, _endColor{1, 1, 1, 0};
    std::vector<Point> _points; // recorded, oldest first
    std::vector<Point> _view;   // recorded plus the head
    double _now = 0;
    bool _registered = false;
};

} // namespace engine
