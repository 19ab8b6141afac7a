// Move, rotate, scale and jump tweens of a Transform, and the free control functions.
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

// Position or local position, all axes (axis < 0) or one.
class MoveDriver final : public TweenDriver {
public:
    MoveDriver(Transform& t, bool local, int axis, const Vector3& end)
        : _t(&t), _local(local), _axis(axis), _end(end) {}
    // For a single axis the other components of the end are taken from the start, so Distance
    // measures that axis alone. From (1, 2, 3) with x going to 5, the end becomes (5, 2, 3) and
    // the distance 4. Running Begin again is fine, as the axis's own end value is kept.
    void Begin() override {
        _start = Read();
        if (_axis >= 0) {
            float e = _end[_axis];
            _end = _start;
            _end[_axis] = e;
        }
    }
    void Apply(float eased, int increments) override {
        // Each increment adds the whole distance once more: from 0 to 2 with increment 1, half
        // progress gives 3. Eased values outside [0, 1] overshoot the end.
        Vector3 v = _start + (_end - _start) * (eased + float(increments));
        if (_axis >= 0) {
            // The other axes are read afresh on each call, so a MoveX and a MoveY can run together
            // on one transform without undoing each other.
            Vector3 now = Read();
            now[_axis] = v[_axis];
            v = now;
        }
        if (_local)
            _t->SetLocalPosition(v);
        else
            _t->SetPosition(v);
    }
    float Distance() const override { return glm::length(_end - _start); }

private:
    Vector3 Read() const { return _local ? _t->LocalPosition() : _t->Position(); }
    Transform* _t;
    bool _local;
    int _axis;
    Vector3 _start{0}, _end;
};

// Interpolates the three angles and builds a rotation from them, rather than blending two
// rotations. That is what lets a turn go past 180 degrees or through several full circles.
class EulerDriver final : public TweenDriver {
public:
    EulerDriver(Transform& t, bool local, const Vector3& end, RotateMode mode)
        : _t(&t), _local(local), _mode(mode), _end(end) {}
    void Begin() override {
        // The start angles are worked out from the quaternion, so they may be another set
        // describing the same rotation than the one last written.
        _start = math::EulerAngles(_local ? _t->LocalRotation() : _t->Rotation());
        for (int i = 0; i < 3; ++i)
            _change[i] =
                _mode == RotateMode::Fast ? math::DeltaAngle(_start[i], _end[i]) : _end[i] - _start[i];
    }
    void Apply(float eased, int increments) override {
        Quaternion q = math::Euler(_start + _change * (eased + float(increments)));
        if (_local)
            _t->SetLocalRotation(q);
        else
            _t->SetRotation(q);
    }
    // The largest change on one axis, in degrees, not the combined turn. It needs Begin to have
    // filled `_change`.
    float Distance() const override {
        return std::max({std::fabs(_change.x), std::fabs(_change.y), std::fabs(_change.z)});
    }

private:
    Transform* _t;
    bool _local;
    RotateMode _mode;
    Vector3 _end, _start{0}, _change{0};
};

// Blends straight between two rotations, so whole extra turns cannot be expressed; EulerDriver is
// for those. The increment is ignored: each loop covers the same arc.
class QuaternionDriver final : public TweenDriver {
public:
    QuaternionDriver(Transform& t, bool local, const Quaternion& end) : _t(&t), _local(local), _end(end) {}
    void Begin() override { _start = _local ? _t->LocalRotation() : _t->Rotation(); }
    void Apply(float eased, int) override {
        // Unclamped, so an overshooting ease can swing past the end rotation.
        Quaternion q = math::SlerpUnclamped(_start, _end, eased);
        if (_local)
            _t->SetLocalRotation(q);
        else
            _t->SetRotation(q);
    }
    float Distance() const override { return math::Angle(_start, _end); }

private:
    Transform* _t;
    bool _local;
    Quaternion _end, _start{1, 0, 0, 0};
};

class ScaleDriver final : public TweenDriver {
public:
    ScaleDriver(Transform& t, const Vector3& end) : _t(&t), _end(end) {}
    void Begin() override { _start = _t->LocalScale(); }
    void Apply(float eased, int increments) override {
        // Not limited to the range between start and end: from 1 to 1.5, an eased value of 1.1
        // gives 1.55.
        _t->SetLocalScale(_start + (_end - _start) * (eased + float(increments)));
    }
    float Distance() const override { return glm::length(_end - _start); }

private:
    Transform* _t;
    Vector3 _end, _start{1};
};

// The straight line from start to end, plus `count` parabolic hops of height `power` over it.
class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& t, bool local, const Vector3& end, float power, int count)
        : _t(&t), _local(local), _end(end), _power(power), _count(count < 1 ? 1 : count) {}
    void Begin() override { _start = _local ? _t->LocalPosition() : _t->Position(); }
    void Apply(float eased, int increments) override {
        Vector3 v = _start + (_end - _start) * (eased + float(increments));
        // The fraction of `hops` is the place within the current hop, and 4 * phase * (1 - phase)
        // peaks at 1 in its middle. With power 2 and 2 hops, eased 0.25 gives phase 0.5 and lifts
        // y by 2; eased 0.5 gives phase 0, back on the line.
        float hops = eased * float(_count);
        float phase = hops - std::floor(hops);
        // Outside (0, 1) no lift is added: an ease that overshoots would otherwise begin another
        // hop past the end.
        if (eased > 0 && eased < 1) v.y += _power * 4.0f * phase * (1.0f - phase);
        if (_local)
            _t->SetLocalPosition(v);
        else
            _t->SetPosition(v);
    }
    // The length of the straight line; the hops are not counted.
    float Distance() const override { return glm::length(_end - _start); }

private:
    Transform* _t;
    bool _local;
    Vector3 _end, _start{0};
    float _power;
    int _count;
};

// Hands the driver over to the manager and ties the tween to the transform. No ease is set here,
// unlike for the punch and shake tweens.
Tween Make(Transform& t, std::unique_ptr<TweenDriver> driver, float duration) {
    return TweenManager::Instance().Create(std::move(driver), duration, TweenTarget(t));
}

// The zeros on the other axes are placeholders: the driver replaces them with the start values in
// Begin.
Tween MoveAxis(Transform& t, bool local, int axis, float end, float duration) {
    Vector3 e(0);
    e[axis] = end;
    return Make(t, std::make_unique<MoveDriver>(t, local, axis, e), duration);
}

} // namespace

// The way in for a driver written elsewhere; the tween takes ownership of it.
Tween Custom(TweenTarget target, std::unique_ptr<TweenDriver> driver, float duration) {
    return TweenManager::Instance().Create(std::move(driver), duration, target);
}

Sequence NewSequence() {
    return TweenManager::Instance().CreateSequence();
}

int CompleteAll(TweenTarget target) {
    return TweenManager::Instance().CompleteAll(target);
}
int KillAll(TweenTarget target, bool complete) {
    return TweenManager::Instance().KillAll(target, complete);
}
int ActiveCount() {
    return TweenManager::Instance().ActiveCount();
}

// Axis -1 moves all three axes, so this tween overwrites any other movement of the same transform
// while it runs.
Tween Move(Transform& t, const Vector3& end, float d) {
    return Make(t, std::make_unique<MoveDriver>(t, false, -1, end), d);
}
Tween MoveX(Transform& t, float end, float d) {
    return MoveAxis(t, false, 0, end, d);
}
Tween MoveY(Transform& t, float end, float d) {
    return MoveAxis(t, false, 1, end, d);
}
Tween MoveZ(Transform& t, float end, float d) {
    return MoveAxis(t, false, 2, end, d);
}
// The end is in the parent's space, so the object keeps following a moving parent, while Move aims
// at a fixed world point.
Tween MoveLocal(Transform& t, const Vector3& end, float d) {
    return Make(t, std::make_unique<MoveDriver>(t, true, -1, end), d);
}
Tween MoveLocalX(Transform& t, float end, float d) {
    return MoveAxis(t, true, 0, end, d);
}
Tween MoveLocalY(Transform& t, float end, float d) {
    return MoveAxis(t, true, 1, end, d);
}
Tween MoveLocalZ(Transform& t, float end, float d) {
    return MoveAxis(t, true, 2, end, d);
}

Tween Rotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return Make(t, std::make_unique<EulerDriver>(t, false, endEuler, mode), d);
}
// Takes the end as a rotation rather than as angles, so there is no mode to choose.
Tween Rotate(Transform& t, const Quaternion& end, float d) {
    return Make(t, std::make_unique<QuaternionDriver>(t, false, end), d);
}
Tween LocalRotate(Transform& t, const Vector3& endEuler, float d, RotateMode mode) {
    return Make(t, std::make_unique<EulerDriver>(t, true, endEuler, mode), d);
}
Tween LocalRotate(Transform& t, const Quaternion& end, float d) {
    return Make(t, std::make_unique<QuaternionDriver>(t, true, end), d);
}

Tween Scale(Transform& t, const Vector3& end, float d) {
    return Make(t, std::make_unique<ScaleDriver>(t, end), d);
}
// Uniform: the same end value for all three axes.
Tween Scale(Transform& t, float end, float d) {
    return Scale(t, Vector3(end), d);
}

Tween Jump(Transform& t, const Vector3& end, float power, int count, float d) {
    return Make(t, std::make_unique<JumpDriver>(t, false, end, power, count), d);
}
// The hops rise along the parent's y axis here, and along the world's in Jump.
Tween JumpLocal(Transform& t, const Vector3& end, float power, int count, float d) {
    return Make(t, std::make_unique<JumpDriver>(t, true, end, power, count), d);
}

} // namespace engine::tween
