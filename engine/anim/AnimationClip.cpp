/*
 * Stores keyframed curves and evaluates them at a given time. AddCurve establishes what Evaluate
 * relies on, at least one key per curve and keys in time order, and Rebuild puts loaded curves
 * through the same path. A caller maps its state time with ClipTime first, then passes the result
 * to Evaluate.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

AnimationClip& AnimationClip::AddCurve(TransformCurve curve) {
    if (curve.Keys.empty())
        throw ArgumentError("AnimationClip '" + _name + "': the curve on '" + curve.Path + "' has no keys");
    // The stable sort keeps keys with equal times in the order given, which allows an instant jump
    // between two values.
    std::stable_sort(curve.Keys.begin(), curve.Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    _length = std::max(_length, curve.Keys.back().Time);
    _curves.push_back(std::move(curve));
    return *this;
}

void AnimationClip::Rebuild() {
    std::vector<TransformCurve> curves = std::move(_curves);
    _curves.clear();
    _length = 0;
    for (TransformCurve& c : curves)
        AddCurve(std::move(c));
}

float AnimationClip::ClipTime(float stateTime) const {
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (_length <= 0) return 0;
    if (!_loop) return std::min(stateTime, _length);
    // With a length of 2, time 5 maps to 1 and time 2 to 0; a non-looping clip gives 2 for both.
    return std::fmod(std::max(stateTime, 0.0f), _length);
}

Vector3 AnimationClip::Evaluate(size_t index, float time) const {
    const TransformCurve& curve = _curves.at(index);
    const std::vector<Keyframe>& keys = curve.Keys;
    if (time <= keys.front().Time) return keys.front().Value;
    if (time >= keys.back().Time) return keys.back().Value;
    // First key after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    // The two early returns leave a time strictly inside the keys, so next is neither the first
    // key nor the end. Since a.Time <= time < b.Time, the division below cannot be by zero.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float t = (time - a.Time) / (b.Time - a.Time);
    // Eases in and out: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
    if (curve.Interpolation == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
    return a.Value + (b.Value - a.Value) * t;
}

} // namespace engine
