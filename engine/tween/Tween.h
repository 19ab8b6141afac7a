#pragma once
// Tween: a handle to one running animation of a value (see TweenManager for the clock and the
// order of updates). Tweens are created by the functions of engine/tween/Tweens.h
// (tween::Move, tween::Scale, tween::To ...) and configured through this handle right after:
//
//   _tween = tween::Scale(transform, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
//
// The handle is generation-checked: once the tween has completed or been killed, every query
// reads "inactive" and every call does nothing, even if the slot has been reused since. A
// default-constructed handle is such a none handle.
//
// Rules: a tween starts playing in the tween phase of the frame it was created in (unless it
// has a delay), reads its start value when it starts, and advances on game time. Complete jumps
// to the end value and runs the callbacks synchronously (also from inside a callback); Kill ends
// it where it stands and runs no callback. Both fire the end signal.
#include <cstdint>
#include <functional>

#include "engine/loop/Signal.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,     // each loop plays start to end again
    Yoyo,        // every second loop plays end to start
    Incremental, // each loop continues from where the last ended, by the same change
};

class Tween {
public:
    Tween() = default;

    // True from creation until the tween has completed or been killed (already false inside its
    // own on-complete callback).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Jumps to the end value (the value after the last loop; for infinite loops the start
    // value), runs on-update and on-complete, and ends the tween. Does nothing when inactive or
    // already completing.
    void Complete();
    // Ends the tween where it stands, without callbacks (with `complete`, as Complete() instead).
    void Kill(bool complete = false);

    // --- Configuration; each returns the handle for chaining and does nothing when inactive. ---
    Tween SetEase(Ease ease);
    // Seconds of game time before the tween starts (once, not per loop).
    Tween SetDelay(float seconds);
    // Number of loops in all, -1 for without end; 0 counts as 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    // Reads the duration given at creation as a speed (units, degrees, ... per second); the
    // duration becomes distance / speed when the tween starts.
    Tween SetSpeedBased(bool speedBased = true);
    // Replaces the previous callback of its kind.
    Tween OnComplete(std::function<void()> callback);
    Tween OnUpdate(std::function<void()> callback);

    // The signal fired once when the tween completes or is killed; already fired for a tween
    // that has ended. Tasks await it.
    SignalPtr EndSignal() const;

    // Seconds per loop (after a speed-based tween has started: the computed one), the delay,
    // and the game seconds played so far, delay included. 0 when inactive.
    float Duration() const;
    float Delay() const;
    double Elapsed() const;
    // Whole loops played so far.
    int CompletedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    uint32_t _index = 0;
    uint32_t _generation = 0;
};

} // namespace engine
