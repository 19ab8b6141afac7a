#pragma once
// AnimationClip: a procedural clip made of keyframed transform curves, each on a child object
// named by a "/"-separated path relative to the animated root ("" is the root itself). Curves key
// local position, local Euler angles (degrees) or local scale; values between keys are
// interpolated linearly or with a smooth step, and are held at the first and last key outside
// them. A looping clip wraps its time at Length(); a non-looping one holds its last pose.
//
// Clips are plain values owned by the controller state that plays them.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"

namespace engine {

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };
enum class CurveInterpolation { Linear, Smooth };

struct Keyframe {
    float Time = 0; // seconds from the clip's start
    Vector3 Value{0, 0, 0};
    static void Reflect(TypeBuilder<Keyframe>& t);
};

struct TransformCurve {
    std::string Path;
    CurveProperty Property = CurveProperty::LocalPosition;
    CurveInterpolation Interpolation = CurveInterpolation::Linear;
    std::vector<Keyframe> Keys; // kept sorted by time by AnimationClip::AddCurve
    static void Reflect(TypeBuilder<TransformCurve>& t);
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false) : _name(std::move(name)), _loop(loop) {}

    const std::string& Name() const { return _name; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Adds a curve; its keys are sorted by time. A curve without keys is refused (ArgumentError).
    AnimationClip& AddCurve(TransformCurve curve);
    const std::vector<TransformCurve>& Curves() const { return _curves; }

    // The time of the last key of any curve; 0 for a clip without curves.
    float Length() const { return _length; }
    // Maps a state time (seconds, >= 0) to clip time: wrapped when looping, clamped otherwise.
    float ClipTime(float stateTime) const;
    // The value of curve `index` at clip time `time`.
    Vector3 Evaluate(size_t index, float time) const;

    // Content fields: "Name", "Loop", "Curves". Curves read from content are checked and sorted
    // by Rebuild, which the controller runs when it has loaded.
    static void Reflect(TypeBuilder<AnimationClip>& t);
    void Rebuild();

private:
    std::string _name;
    bool _loop = false;
    float _length = 0;
    std::vector<TransformCurve> _curves;
};

} // namespace engine
