#pragma once
// TweenDriver: what a tween animates. The tween core owns the clock (delay, duration, loops,
// ease) and hands the driver the eased progress; the driver owns the value: it reads its start
// when the tween starts and writes start-to-end at the eased progress. A new kind of tween (a UI
// fade, a fill amount) is a driver, or simply tween::To with a getter and a setter.
//
// Rules: Begin runs once, when the delay has passed (or when the tween is completed before
// that); Apply may then run any number of times with eased progress usually in [0, 1] (back and
// elastic eases overshoot) and, for incremental loops, the number of whole loops already played,
// which the driver adds as multiples of its change. Drivers never outlive their tween.
namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void Begin() = 0;
    virtual void Apply(float eased, int increments) = 0;
    // The distance from start to end in the value's own units, for speed-based tweens (the
    // duration is then distance / speed); read after Begin.
    virtual float Distance() const { return 0; }
};

} // namespace engine
