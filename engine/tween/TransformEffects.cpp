// Punch and shake tweens of a Transform (and shakes of any vector value): decaying vibrations
// about the start value.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

enum class Channel { Position, Rotation, Scale };

// Reads and writes one local channel as a start value plus an offset; rotation offsets are Euler
// degrees applied on top of the start rotation.
class ChannelDriver : public TweenDriver {
public:
    ChannelDriver(Transform& t, Channel channel) : _channel(channel), _t(&t) {}
    // The start is read here, not in the constructor, so it is the pose at the moment Begin runs.
    // Both values are read whatever the channel; Write picks the one it needs.
    void Begin() override {
        _startVector = _channel == Channel::Scale ? _t->LocalScale() : _t->LocalPosition();
        _startRotation = _t->LocalRotation();
    }

protected:
    bool IsPosition() const { return _channel == Channel::Position; }
    // Offsets are added to the stored start, not to the current value, so repeated writes do not
    // pile up. A zero offset writes the stored start itself, without the rounding a product with
    // Euler(0) could bring.
    void Write(const Vector3& offset) {
        const bool none = offset == Vector3(0);
        switch (_channel) {
        case Channel::Position:
            _t->SetLocalPosition(none ? _startVector : _startVector + offset);
            break;
        case Channel::Scale:
            _t->SetLocalScale(none ? _startVector : _startVector + offset);
            break;
        case Channel::Rotation:
            _t->SetLocalRotation(none ? _startRotation : _startRotation * math::Euler(offset));
            break;
        }
    }
    Channel _channel;

private:
    Transform* _t;
    Vector3 _startVector{0};
    Quaternion _startRotation{1, 0, 0, 0};
};

// offset(p) = punch * sin(p * vibrato * pi) * (1 - p), swings against the punch scaled by elasticity.
class PunchDriver final : public ChannelDriver {
public:
    PunchDriver(Transform& t, Channel channel, const Vector3& punch, int vibrato, float elasticity)
        : ChannelDriver(t, channel), _punch(punch), _vibrato(vibrato < 1 ? 1 : vibrato),
          _elasticity(math::Clamp01(elasticity)) {}
    void Apply(float eased, int) override {
        // Both ends write the exact start. The loop increment is ignored, so repeated loops swing
        // about the same place.
        if (eased <= 0 || eased >= 1) {
            Write(Vector3(0));
            return;
        }
        float wave = std::sin(eased * float(_vibrato) * math::Pi);
        if (wave < 0) wave *= _elasticity;
        Write(_punch * (wave * (1.0f - eased)));
    }

private:
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
};

// A vector value reached through a getter and a setter, shaken like a position.
class ValueChannel : public TweenDriver {
public:
    // Both functions must be set: Begin calls the getter and Write the setter without a check, and
    // calling an empty std::function throws.
    ValueChannel(std::function<Vector3()> getter, std::function<void(Vector3)> setter)
        : _getter(std::move(getter)), _setter(std::move(setter)) {}
    void Begin() override { _start = _getter(); }

protected:
    // Lets ShakeDriver's snapping apply to any value reached this way.
    static bool IsPosition() { return true; }
    void Write(const Vector3& offset) { _setter(_start + offset); }

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _start{0};
};

// A path through random points about the start, drawn when the shake starts; it begins and
// ends on the start value and moves in straight lines between the points. `Base` reads the start
// and writes start + offset.
template <class Base> class ShakeDriver final : public Base {
public:
    // The trailing arguments go on to the base: a transform and channel for ChannelDriver, a
    // getter and setter for ValueChannel.
    template <class... A>
    ShakeDriver(float duration, const Vector3& strength, ShakeOptions options, A&&... channel)
        : Base(std::forward<A>(channel)...), _duration(duration), _strength(strength), _options(options) {}
    void Begin() override {
        Base::Begin();
        // Vibrato is moves per second: 10 over 0.5 s makes 5 moves and 6 points. At least two
        // moves are needed to have a point between the two resting ends.
        int moves = std::max(2, int(std::lround(float(std::max(1, _options.Vibrato)) * _duration)));
        _points.assign(size_t(moves) + 1, Vector3(0));
        float randomness = math::Clamp(_options.Randomness, 0.0f, 180.0f);
        Vector3 direction = Random::OnUnitSphere();
        for (int i = 1; i < moves; ++i) {
            // Each point lies roughly opposite the one before, which makes the shake swing across
            // the start. Randomness 0 keeps it on one line; 180 allows a turn to either side by up
            // to a half circle.
            if (i > 1) direction = Turn(-direction, randomness);
            // With 5 moves the fade runs 0.8, 0.6, 0.4, 0.2 over the inner points. Strength
            // multiplies each axis separately, so a zero axis stays still.
            float fade = _options.FadeOut ? 1.0f - float(i) / float(moves) : 1.0f;
            _points[size_t(i)] = direction * _strength * fade;
        }
    }
    void Apply(float eased, int) override {
        if (_points.size() < 2 || eased <= 0 || eased >= 1) {
            this->Write(Vector3(0));
            return;
        }
        // Progress 0.5 over 5 moves gives 2.5, halfway between points 2 and 3. The ends were
        // handled above, so point i + 1 exists.
        float at = eased * float(_points.size() - 1);
        size_t i = size_t(at);
        float f = at - float(i);
        Vector3 offset = _points[i] + (_points[i + 1] - _points[i]) * f;
        // Rounds the offset, not the final value: a start of 0.3 stays 0.3 off the whole numbers.
        // Rotation and scale are not snapped.
        if (_options.Snapping && this->IsPosition()) offset = glm::round(offset);
        this->Write(offset);
    }

private:
    // `direction` turned by up to `degrees` about a random axis across it.
    static Vector3 Turn(const Vector3& direction, float degrees) {
        if (degrees <= 0) return direction;
        // The cross product is perpendicular to `direction`, so the turn uses the full angle.
        // Parallel vectors have no such axis, and a zero one leaves the direction unchanged.
        Vector3 axis = math::Normalize(math::Cross(direction, Random::OnUnitSphere()));
        if (axis == Vector3(0)) return direction;
        return math::AngleAxis(Random::Range(-degrees, degrees), axis) * direction;
    }

    float _duration;
    Vector3 _strength;
    ShakeOptions _options;
    std::vector<Vector3> _points;
};

// Linear because the drivers shape the decay themselves; the default ease would crowd the swings
// into the beginning.
Tween MakeEffect(Transform& t, std::unique_ptr<TweenDriver> driver, float duration) {
    return TweenManager::Instance().Create(std::move(driver), duration, TweenTarget(t)).SetEase(Ease::Linear);
}

Tween Punch(Transform& t, Channel c, const Vector3& punch, float d, int vibrato, float elasticity) {
    return MakeEffect(t, std::make_unique<PunchDriver>(t, c, punch, vibrato, elasticity), d);
}

// The duration is passed twice: to the driver, which derives its number of moves from it, and to
// the tween.
Tween Shake(Transform& t, Channel c, float d, const Vector3& strength, ShakeOptions options) {
    return MakeEffect(t, std::make_unique<ShakeDriver<ChannelDriver>>(d, strength, options, t, c), d);
}

} // namespace

Tween PunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, d, vibrato, elasticity);
}
Tween PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, d, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, d, vibrato, elasticity);
}

Tween ShakePosition(Transform& t, float d, const Vector3& strength, ShakeOptions o) {
    return Shake(t, Channel::Position, d, strength, o);
}
// One number means the same strength on all three axes.
Tween ShakePosition(Transform& t, float d, float strength, ShakeOptions o) {
    return ShakePosition(t, d, Vector3(strength), o);
}
// Strength is in Euler degrees, applied on top of the start rotation.
Tween ShakeRotation(Transform& t, float d, const Vector3& strength, ShakeOptions o) {
    return Shake(t, Channel::Rotation, d, strength, o);
}
Tween ShakeRotation(Transform& t, float d, float strength, ShakeOptions o) {
    return ShakeRotation(t, d, Vector3(strength), o);
}
Tween ShakeScale(Transform& t, float d, const Vector3& strength, ShakeOptions o) {
    return Shake(t, Channel::Scale, d, strength, o);
}
Tween ShakeScale(Transform& t, float d, float strength, ShakeOptions o) {
    return ShakeScale(t, d, Vector3(strength), o);
}

// `target` only ties the tween to an object; the value itself is reached through the two functions
// alone.
Tween ShakeValue(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 float duration, const Vector3& strength, ShakeOptions options) {
    auto driver = std::make_unique<ShakeDriver<ValueChannel>>(duration, strength, options, std::move(getter),
                                                              std::move(setter));
    return TweenManager::Instance().Create(std::move(driver), duration, target).SetEase(Ease::Linear);
}

} // namespace engine::tween
