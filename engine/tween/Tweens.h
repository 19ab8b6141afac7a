#pragma once
// The tween kinds: free functions that create a playing tween and return its handle
// (configure it at once: ease, delay, loops, callbacks). Transform kinds name the transform's
// object as their target, so the object's destruction kills them and complete-all / kill-all by
// that transform find them.
//
// Start values are read when a tween starts (after its delay), not when it is created.
// Punch and shake default to a linear ease (their shape is their own decaying motion); every
// other kind defaults to DefaultEase (out-quad). Punch and shake end exactly on the start value.
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

namespace tween {

// --- Generic values ---------------------------------------------------------------------------

namespace detail {
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Mix(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector4 Mix(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}
inline Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.R, b.R, t), Mix(a.G, b.G, t), Mix(a.B, b.B, t), Mix(a.A, b.A, t)};
}
inline Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
    return math::SlerpUnclamped(a, b, t);
}

inline float Span(float a, float b) {
    return b > a ? b - a : a - b;
}
inline float Span(const Vector2& a, const Vector2& b) {
    return glm::length(b - a);
}
inline float Span(const Vector3& a, const Vector3& b) {
    return glm::length(b - a);
}
inline float Span(const Vector4& a, const Vector4& b) {
    return glm::length(b - a);
}
inline float Span(const Color& a, const Color& b) {
    return glm::length(Vector4(b.R - a.R, b.G - a.G, b.B - a.B, b.A - a.A));
}
inline float Span(const Quaternion& a, const Quaternion& b) {
    return math::Angle(a, b);
}

// Start + (end - start) * (eased + increments): incremental loops repeat the change.
template <class T> T Step(const T& a, const T& b, float eased, int increments) {
    return Mix(a, b, eased + float(increments));
}
inline Quaternion Step(const Quaternion& a, const Quaternion& b, float eased, int) {
    return Mix(a, b, eased);
}

// A value reached through a getter and a setter.
template <class T> class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
    void Begin() override { _start = _getter(); }
    void Apply(float eased, int increments) override { _setter(Step(_start, _end, eased, increments)); }
    float Distance() const override { return Span(_start, _end); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};
} // namespace detail

// Tweens any value of type float, Vector2/3/4, Color or Quaternion (slerped) from what `getter`
// reads at the start to `endValue`. `target` (may be null) is the object whose death ends it and
// that complete-all / kill-all find it by. This is how other modules add their kinds:
//   tween::To(&group, [&] { return group.Alpha(); }, [&](float a) { group.SetAlpha(a); }, 0.0f, 0.5f)
template <class T>
Tween To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    return TweenManager::Instance().Create(
        std::make_unique<detail::ValueDriver<T>>(std::move(getter), std::move(setter), endValue), duration,
        target);
}

// A tween of its own driver (for kinds written elsewhere).
Tween Custom(TweenTarget target, std::unique_ptr<TweenDriver> driver, float duration);

Sequence NewSequence();

// --- Control ----------------------------------------------------------------------------------

// Completes every playing tween of the target (callbacks run at once); returns how many.
int CompleteAll(TweenTarget target);
// Kills every playing tween of the target without callbacks (or completes them first).
int KillAll(TweenTarget target, bool complete = false);
// Every playing top-level tween (sequence members do not count).
int ActiveCount();

// --- Transforms -------------------------------------------------------------------------------

enum class RotateMode {
    Fast,      // each Euler angle the shortest way round (never more than 180 degrees)
    Beyond360, // the angles as given, from the start's angles in [0, 360): 360 spins once
};

// Position, world or local, all axes or one.
Tween Move(Transform& t, const Vector3& end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween MoveZ(Transform& t, float end, float duration);
Tween MoveLocal(Transform& t, const Vector3& end, float duration);
Tween MoveLocalX(Transform& t, float end, float duration);
Tween MoveLocalY(Transform& t, float end, float duration);
Tween MoveLocalZ(Transform& t, float end, float duration);

// Rotation to Euler angles (degrees) or to a quaternion (along the shorter arc).
Tween Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform& t, const Quaternion& end, float duration);
Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, const Quaternion& end, float duration);

// Local scale.
Tween Scale(Transform& t, const Vector3& end, float duration);
Tween Scale(Transform& t, float end, float duration);

// Moves to `end` in `count` hops (at least 1), each rising `power` above the straight line.
Tween Jump(Transform& t, const Vector3& end, float power, int count, float duration);
Tween JumpLocal(Transform& t, const Vector3& end, float power, int count, float duration);

// Pushes the local value by `punch` and lets it swing back and forth `vibrato` times, dying out
// to the start value. `elasticity` in [0, 1]: how far the swings go back past the start (0 not
// at all, 1 as far as forward). Rotation punches are Euler degrees.
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);

// Shakes the local value about its start: `vibrato` moves per second, each at most `strength`
// from the start (per axis; rotation in degrees), each turning away from the opposite of the
// last one by up to `randomness` degrees (0..180); `snapping` rounds position offsets to whole
// units; `fadeOut` shrinks the moves to nothing by the end. Directions come from engine::Random.
struct ShakeOptions {
    int Vibrato = 10;
    float Randomness = 90;
    bool Snapping = false;
    bool FadeOut = true;
};
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, ShakeOptions options = {});
Tween ShakePosition(Transform& t, float duration, float strength, ShakeOptions options = {});
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, ShakeOptions options = {});
Tween ShakeRotation(Transform& t, float duration, float strength, ShakeOptions options = {});
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, ShakeOptions options = {});
Tween ShakeScale(Transform& t, float duration, float strength, ShakeOptions options = {});
// The same shake of any vector value, read through `getter` when it starts and written through
// `setter` (the start plus the offset); `target` as for To.
Tween ShakeValue(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 float duration, const Vector3& strength, ShakeOptions options = {});

} // namespace tween
} // namespace engine
