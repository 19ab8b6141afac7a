#pragma once
// TweenManager: the one global owner of every tween. A frame system of the Tweens phase: each
// frame it advances every playing tween by Time::DeltaTime (game time), in creation order, so of
// two tweens on one property the later-created one wins while both run. The Application adds it
// to its frame loop; tests add it to theirs or call Advance directly.
//
// Targets: a tween may name the object it animates. Tweens keep running while their target is
// inactive; once the target has been freed (end-of-frame destruction) they are killed without
// callbacks, before they would touch it. Complete-all and kill-all act on the tweens naming one
// target, in creation order.
//
// Storage: slots in a deque (stable addresses, so callbacks may create tweens while others run)
// with a free list; a slot is reused only after the next frame's sweep, so a handle is never
// confused with a later tween. Steady-state frames allocate nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/FrameSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Transform;

// The thing a tween animates: an address to match it by and the object whose death ends it.
struct TweenTarget {
    const void* Key = nullptr;
    ObjectId Owner;

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object);
    TweenTarget(const Transform& transform);
    TweenTarget(const Transform* transform);
};

class TweenManager final : public IFrameSystem {
public:
    static TweenManager& Instance();

    uint32_t Phases() const override { return uint32_t(FramePhase::Tweens); }
    void RunPhase(FramePhase phase) override;

    // Advances every playing tween by `seconds` of game time.
    void Advance(float seconds);

    // A new tween of `duration` seconds driving `driver`, playing from this frame.
    Tween Create(std::unique_ptr<TweenDriver> driver, float duration, TweenTarget target = {});
    Sequence CreateSequence();

    // Playing tweens (sequences count once, their members not at all).
    int ActiveCount() const;
    // Ends every tween at once, without callbacks (their end signals fire). For scene teardown
    // and tests.
    void KillAll();
    // Completes (or kills) every playing tween of the target; returns how many.
    int CompleteAll(TweenTarget target);
    int KillAll(TweenTarget target, bool complete = false);

private:
    friend class Tween;
    friend class Sequence;

    enum class Phase : uint8_t { Free, Playing, Ending, Dead };

    struct SequenceItem {
        double At = 0;
        uint32_t Child = 0; // slot index, 0 for a callback
        std::function<void()> Callback;
        bool Fired = false;
    };

    struct State {
        uint32_t Generation = 1;
        Phase Status = Phase::Free;
        bool Started = false;
        bool SpeedBased = false;
        bool IsSequence = false;
        bool ChildDone = false;
        uint32_t Parent = 0; // owning sequence's slot, 0 for a top-level tween
        Ease EaseKind = DefaultEase;
        LoopType Loop = LoopType::Restart;
        int Loops = 1;
        int Cycle = 0;
        float DurationValue = 0;
        float DelayValue = 0;
        double ElapsedValue = 0;
        TweenTarget Target;
        bool HasTarget = false;
        std::unique_ptr<TweenDriver> Driver;
        std::function<void()> CompleteCallback;
        std::function<void()> UpdateCallback;
        SignalPtr EndSignal;
        // Sequences only.
        std::vector<SequenceItem> Items;
        double LastAppendAt = 0;
        double SequenceTime = 0;
    };

    struct Entry {
        uint32_t Index;
        uint32_t Generation;
    };

    TweenManager();
    uint32_t Allocate();
    State* Find(uint32_t index, uint32_t generation);
    const State* Find(uint32_t index, uint32_t generation) const;
    State& At(uint32_t index) { return _slots[index]; }
    void Sweep();
    bool TargetGone(const State& s) const;

    void Step(uint32_t index, float seconds);
    void Start(State& s);
    // Moves the tween to its current elapsed time; true when it has reached its end.
    bool Goto(uint32_t index, bool forward);
    void ApplyCycle(uint32_t index, int cycle, double position);
    void Apply(uint32_t index, float eased, int increments, double position);
    void RunUpdate(uint32_t index);
    void CompleteSlot(uint32_t index);
    void Finish(uint32_t index);
    void Release(uint32_t index);
    bool Alive(uint32_t index, uint32_t generation) const;

    // Sequence timeline (TweenSequence.cpp).
    double FullDuration(const State& s) const;
    void AddToSequence(uint32_t sequence, uint32_t child, uint32_t generation, double at);
    double SequenceLength(const State& s) const;
    void SequenceApply(uint32_t index, double time);
    void SequenceRewind(uint32_t index, bool restoreValues);
    void GotoChild(uint32_t child, double localTime, bool forward);

    std::deque<State> _slots;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _released; // freed at the next sweep
    std::vector<Entry> _active;      // top-level tweens in creation order
    bool _advancing = false;
    bool _needsSweep = false;
};

} // namespace engine
