#pragma once
// Wait descriptors shared by routines and async tasks. They are immutable: one object may be
// awaited by many routines at once, each keeping its own resume time.
#include <functional>

namespace engine {

// Resume at the next frame (a wait begun during this frame resumes in the next one).
struct NextFrameWait {};
inline NextFrameWait NextFrame() { return {}; }

// Resume once `seconds` of game time have passed (stands still at time scale 0). "Passed" allows
// 10 us for clock rounding, so a 2 s wait at 60 frames a second ends on frame 120, not 121.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

// Resume once `seconds` of unscaled time have passed.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
    float Seconds() const { return _seconds; }

private:
    float _seconds;
};

// Resume after the next fixed step; never at time scale 0. Once per step, so several times in a
// frame that takes several steps.
class WaitForFixedStep {};

// Resume at the first frame (checked with the other frame waits) at which the condition holds.
struct WaitUntil {
    std::function<bool()> Condition;
    explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
};
struct WaitWhile {
    std::function<bool()> Condition;
    explicit WaitWhile(std::function<bool()> condition) : Condition(std::move(condition)) {}
};

} // namespace engine
