/*
 * Keeps all tweens in reusable slots and moves the top-level ones forward on each Advance. Step
 * adds the time, starts the tween once its delay has passed, lets Goto turn elapsed time into a
 * loop and a position, and ends it through Finish and Release. Drivers and callbacks can end any
 * tween midway, so the generation is checked again after they run. Release only retires a slot;
 * Sweep, at the start of a later Advance, clears it for reuse.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/FreeSlots.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

TweenTarget::TweenTarget(const Object* object) {
    if (!object) return;
    Key = object;
    Owner = object->Id();
}

// The key is the transform's own address, while the owner is its scene object, whose death ends
// the tween.
TweenTarget::TweenTarget(const Transform& transform)
    : Key(&transform), Owner(transform.GetSceneObject().Id()) {
}

TweenTarget::TweenTarget(const Transform* transform) {
    if (transform) *this = TweenTarget(*transform);
}

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::TweenManager() {
    // Default handles, top-level tweens (Parent 0) and callback items (Child 0) all rely on index
    // 0 never being a real tween.
    _slots.emplace_back(); // slot 0 stands for "none"
    _active.reserve(1024);
    _free.reserve(1024);
    _released.reserve(1024);
}

void TweenManager::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens) Advance(Time::DeltaTime());
}

void TweenManager::Advance(float seconds) {
    if (_advancing) return; // a callback driving the clock would run tweens inside themselves
    _advancing = true;
    // Sweep compacts _active in place, so it runs before the walk; midway it would shift entries
    // under the loop index.
    if (_needsSweep) Sweep();
    // Tweens created by callbacks during this pass start with the next one.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that creates a tween may make the vector reallocate.
        Entry e = _active[i];
        const State& s = At(e.Index);
        if (s.Generation != e.Generation || s.Status != Phase::Playing || s.Parent) continue;
        Step(e.Index, seconds);
    }
    _advancing = false;
}

// Resets only the plain fields. Release has already raised the generation, and Sweep has cleared
// the driver, callbacks, signal and items.
uint32_t TweenManager::Allocate() {
    uint32_t index = AcquireSlot(_slots, _free);
    State& s = At(index);
    s.Status = Phase::Playing;
    s.Started = s.SpeedBased = s.IsSequence = s.ChildDone = s.HasTarget = false;
    s.Parent = 0;
    s.EaseKind = DefaultEase;
    s.Loop = LoopType::Restart;
    s.Loops = 1;
    s.Cycle = 0;
    s.DurationValue = s.DelayValue = 0;
    s.ElapsedValue = 0;
    s.Target = {};
    s.LastAppendAt = s.SequenceTime = 0;
    return index;
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration, TweenTarget target) {
    uint32_t index = Allocate();
    State& s = At(index);
    s.Driver = std::move(driver);
    // Negative durations become 0, which Goto treats as sitting on the end value from the first
    // step.
    s.DurationValue = duration > 0 ? duration : 0;
    s.Target = target;
    s.HasTarget = target.Key != nullptr;
    _active.push_back({index, s.Generation});
    return Tween(index, s.Generation);
}

Sequence TweenManager::CreateSequence() {
    uint32_t index = Allocate();
    State& s = At(index);
    s.IsSequence = true;
    // The eased progress is multiplied by the sequence's length to get its time, so any other ease
    // would bend the timing of all members.
    s.EaseKind = Ease::Linear;
    _active.push_back({index, s.Generation});
    return Sequence(index, s.Generation);
}

TweenManager::State* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= _slots.size()) return nullptr;
    State& s = _slots[index];
    if (s.Generation != generation || (s.Status != Phase::Playing && s.Status != Phase::Ending))
        return nullptr;
    return &s;
}

const TweenManager::State* TweenManager::Find(uint32_t index, uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(index, generation);
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    return Find(index, generation) != nullptr;
}

bool TweenManager::TargetGone(const State& s) const {
    // Without HasTarget, a tween that names no target could not be told from one whose owner has
    // died.
    return s.HasTarget && !s.Target.Owner.IsAlive();
}

void TweenManager::Sweep() {
    _needsSweep = false;
    size_t kept = 0;
    for (Entry e : _active) {
        const State& s = At(e.Index);
        // Survivors move forward in order, which keeps creation order: A, ended B, C becomes A, C.
        if (s.Generation == e.Generation && s.Status == Phase::Playing && !s.Parent) _active[kept++] = e;
    }
    _active.resize(kept);
    for (uint32_t index : _released) {
        State& s = At(index);
        s.Driver.reset();
        s.CompleteCallback = nullptr;
        s.UpdateCallback = nullptr;
        s.EndSignal.reset();
        s.Items.clear();
        s.Status = Phase::Free;
        _free.push_back(index);
    }
    _released.clear();
}

void TweenManager::Step(uint32_t index, float seconds) {
    State& s = At(index);
    if (TargetGone(s)) {
        Release(index);
        return;
    }
    s.ElapsedValue += seconds;
    // Elapsed time includes the delay, so no overshoot is lost: with a delay of 0.5 and steps of
    // 0.2, the third step starts the tween 0.1 into its first loop.
    if (s.ElapsedValue < s.DelayValue) return;
    const uint32_t generation = s.Generation;
    if (!s.Started) Start(s);
    bool done = Goto(index, true);
    // Applying the value may have ended this tween. Reading s is still valid, as a released slot
    // stays in place.
    if (!Alive(index, generation) || s.Status != Phase::Playing) return;
    RunUpdate(index);
    if (done && Alive(index, generation) && s.Status == Phase::Playing) Finish(index);
}

void TweenManager::Start(State& s) {
    s.Started = true;
    if (s.Driver) s.Driver->Begin();
    if (s.IsSequence) {
        // Members play in time order; members starting together keep the order they were added in.
        std::stable_sort(s.Items.begin(), s.Items.end(),
                         [](const SequenceItem& a, const SequenceItem& b) { return a.At < b.At; });
        s.DurationValue = float(SequenceLength(s));
    }
    // Must follow Begin, since the distance needs the start value. A distance of 10 at speed 5
    // gives 2 seconds; speed 0 gives a zero-length tween.
    if (s.SpeedBased) {
        float speed = s.DurationValue;
        float distance = s.Driver ? s.Driver->Distance() : 0.0f;
        s.DurationValue = speed > 0 ? distance / speed : 0.0f;
    }
}

bool TweenManager::Goto(uint32_t index, bool forward) {
    State& s = At(index);
    const uint32_t generation = s.Generation;
    const double t = std::max(0.0, s.ElapsedValue - s.DelayValue);
    const double d = s.DurationValue;
    const bool endless = s.Loops < 0;
    int cycle;
    double position;
    bool finished = false;
    if (d <= 0) {
        // A zero-length tween sits on its end value; an endless one stays in its first loop.
        cycle = endless ? s.Cycle : s.Loops - 1;
        position = 1;
        finished = !endless;
    } else {
        double whole = std::floor(t / d);
        // With d = 2 and 3 loops, t = 5 gives loop 2 at position 0.5. At t = 6 it is held at loop
        // 2, position 1, so the tween rests on its end and not on the start of a fourth loop.
        if (!endless && whole >= s.Loops) {
            cycle = s.Loops - 1;
            position = 1;
            finished = true;
        } else {
            // The cap keeps the cast within int for endless tweens with tiny durations.
            cycle = int(std::min(whole, 2e9));
            position = (t - whole * d) / d;
        }
    }
    if (forward) {
        // Each loop boundary crossed ends the old loop first, so a sequence sees its last
        // callbacks; loops skipped entirely within one step are not replayed.
        while (s.Cycle < cycle) {
            ApplyCycle(index, s.Cycle, 1.0);
            if (!Alive(index, generation)) return false;
            // Going from loop 0 to 3 in one step ends loop 0, then jumps straight to 3.
            s.Cycle = cycle - s.Cycle > 1 ? cycle : s.Cycle + 1;
            if (s.IsSequence) SequenceRewind(index, s.Loop != LoopType::Yoyo);
        }
    }
    s.Cycle = cycle;
    ApplyCycle(index, cycle, position);
    return finished;
}

void TweenManager::ApplyCycle(uint32_t index, int cycle, double position) {
    State& s = At(index);
    // Odd yoyo loops are mirrored before easing, so they retrace the same curve: position 0.25 of
    // loop 1 is evaluated at 0.75.
    double p = (s.Loop == LoopType::Yoyo && (cycle & 1)) ? 1.0 - position : position;
    // For ValueDriver, going from 10 to 15, loop 2 at eased 0.5 gives 10 + 5 * 2.5 = 22.5.
    int increments = s.Loop == LoopType::Incremental ? cycle : 0;
    float eased = ease::Evaluate(s.EaseKind, float(p));
    if (s.IsSequence)
        SequenceApply(index, double(eased) * s.DurationValue);
    else if (s.Driver && (!s.Parent || !TargetGone(s)))
        s.Driver->Apply(eased, increments);
}

void TweenManager::RunUpdate(uint32_t index) {
    State& s = At(index);
    if (!s.UpdateCallback) return;
    const uint32_t generation = s.Generation;
    // Moved out while it runs: the callback may replace itself or end the tween.
    auto callback = std::move(s.UpdateCallback);
    s.UpdateCallback = nullptr;
    callback();
    // Put back only if the tween has not ended and no new callback was set. While it is out,
    // completing the tween from inside it cannot run it a second time.
    if (s.Generation == generation && !s.UpdateCallback) s.UpdateCallback = std::move(callback);
}

void TweenManager::CompleteSlot(uint32_t index) {
    State& s = At(index);
    if (s.Status != Phase::Playing || s.Parent) return;
    if (TargetGone(s)) {
        Release(index);
        return;
    }
    const uint32_t generation = s.Generation;
    // Set before any driver or callback runs, so a nested Complete or Kill on this tween does
    // nothing.
    s.Status = Phase::Ending;
    if (!s.Started) Start(s);
    if (s.Loops < 0) {
        // Endless: stop where every restart begins and every yoyo pair ends.
        s.Cycle = 0;
        if (s.IsSequence)
            SequenceRewind(index, true);
        else
            ApplyCycle(index, 0, 0.0);
    } else {
        // Puts the clock at the very end: delay 1, duration 2 and 3 loops give 7. Start has to
        // come first, as it may compute the duration.
        s.ElapsedValue = double(s.DelayValue) + double(s.DurationValue) * s.Loops;
        Goto(index, true);
    }
    if (!Alive(index, generation)) return;
    RunUpdate(index);
    if (Alive(index, generation)) Finish(index);
}

void TweenManager::Finish(uint32_t index) {
    State& s = At(index);
    const uint32_t generation = s.Generation;
    s.Status = Phase::Ending;
    if (s.CompleteCallback) {
        auto callback = std::move(s.CompleteCallback);
        s.CompleteCallback = nullptr;
        callback();
    }
    // The callback may already have released the tween, for example through KillAll().
    if (Alive(index, generation)) Release(index);
}

void TweenManager::Release(uint32_t index) {
    State& s = At(index);
    // A second release would queue the slot twice, and two tweens could then share it.
    if (s.Status != Phase::Playing && s.Status != Phase::Ending) return;
    s.Status = Phase::Dead;
    // Makes existing handles outdated at once. Zero is skipped on wrap-around because none handles
    // carry it.
    if (++s.Generation == 0) s.Generation = 1;
    // Members go with their sequence; an index loop, since releasing never touches Items.
    for (size_t i = 0; i < s.Items.size(); ++i)
        if (s.Items[i].Child) Release(s.Items[i].Child);
    SignalPtr signal = std::move(s.EndSignal);
    s.EndSignal.reset();
    // Driver and callbacks may be on the stack right now; they are freed at the next sweep.
    _released.push_back(index);
    _needsSweep = true;
    // Fired last, when the slot is fully retired, so whoever is listening finds the tween already
    // ended.
    if (signal) signal->Fire();
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (Entry e : _active) {
        const State& s = _slots[e.Index];
        // Ended tweens stay listed until the next sweep, so the size of _active would count too
        // many.
        if (s.Generation == e.Generation && s.Status == Phase::Playing && !s.Parent) ++count;
    }
    return count;
}

void TweenManager::KillAll() {
    // Fixed up front, so tweens created by end-signal listeners during the loop survive.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = _active[i];
        if (Alive(e.Index, e.Generation) && !At(e.Index).Parent) Release(e.Index);
    }
}

int TweenManager::CompleteAll(TweenTarget target) {
    return KillAll(target, true);
}

int TweenManager::KillAll(TweenTarget target, bool complete) {
    // A null target matches nothing, not the tweens that have no target.
    if (!target.Key) return 0;
    int count = 0;
    const size_t size = _active.size();
    for (size_t i = 0; i < size; ++i) {
        Entry e = _active[i];
        State& s = At(e.Index);
        if (s.Generation != e.Generation || s.Status != Phase::Playing || s.Parent) continue;
        // The owner is compared too, since a new object may sit at the address of a freed one.
        if (s.Target.Key != target.Key || !(s.Target.Owner == target.Owner)) continue;
        ++count;
        if (complete)
            CompleteSlot(e.Index);
        else
            Release(e.Index);
    }
    return count;
}

} // namespace engine
