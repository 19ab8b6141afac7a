/*
 * Records where an object has been as timestamped points and fades them by age. Each late update
 * calls Record, which expires old points, may add one, and rebuilds _view, the list that Points,
 * WidthAt and ColorAt work from. Ages are measured against the time of the last Record.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/fx/FxRegistry.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other), _time(other._time), _minVertexDistance(other._minVertexDistance),
      _emitting(other._emitting), _startWidth(other._startWidth), _endWidth(other._endWidth),
      _startColor(other._startColor), _endColor(other._endColor) {
}

void TrailRenderer::Clear() {
    _points.clear();
    // Points() reads _view, so the old streak would otherwise stay visible until the next Record.
    _view.clear();
}

void TrailRenderer::Record(double now) {
    _now = now;
    // Expire from the oldest end.
    const double oldest = now - double(_time);
    // Points are in time order, so the expired ones form a prefix; with Time 5 and now 12, a point
    // from 7 stays.
    auto firstLive =
        std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return p.Time >= oldest; });
    _points.erase(_points.begin(), firstLive);
    if (_emitting && IsAttached()) {
        const Vector3 here = GetTransform().Position();
        // Distance is measured from the last recorded point, so slow movement adds up: at 0.04 per
        // frame and a minimum of 0.1, the third frame records.
        if (_points.empty() || math::Distance(_points.back().Position, here) >= _minVertexDistance)
            _points.push_back({here, now});
    }
    RebuildView(now);
}

void TrailRenderer::RebuildView(double now) {
    _view = _points;
    if (_emitting && IsAttached() && !_points.empty()) {
        const Vector3 here = GetTransform().Position();
        // The head lives only in the view, so it does not add a stored point each frame; it is
        // skipped when it would duplicate the last one.
        if (here != _points.back().Position) _view.push_back({here, now});
    }
}

float TrailRenderer::AgeFraction(int index) const {
    // Avoids dividing by zero and gives the end values.
    if (_time <= 0) return 1;
    const double age = _now - _view.at(size_t(index)).Time;
    return math::Clamp01(float(age / double(_time)));
}

float TrailRenderer::WidthAt(int index) const {
    return math::Lerp(_startWidth, _endWidth, AgeFraction(index));
}
Color TrailRenderer::ColorAt(int index) const {
    return Color::Lerp(_startColor, _endColor, AgeFraction(index));
}

void TrailRenderer::OnEnable() {
    GetScene().EnsureSystem<FxRegistry>().Add(this);
    _registered = true;
}

void TrailRenderer::OnDisable() {
    if (_registered)
        if (auto* r = GetScene().GetSystem<FxRegistry>()) r->Remove(this);
    _registered = false;
}

void TrailRenderer::OnLateUpdate() {
    Record(Time::GameTime());
}

} // namespace engine
