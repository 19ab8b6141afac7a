// The sequence handle and the sequence timeline of TweenManager.
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The current end of the timeline becomes the tween's start. With a stale sequence handle nothing
// is added and the tween is left as it was.
Sequence Sequence::Append(Tween tween) {
    TweenManager& m = TweenManager::Instance();
    if (auto* s = m.Find(_index, _generation))
        m.AddToSequence(_index, tween._index, tween._generation, s->DurationValue);
    return *this;
}

// LastAppendAt is the start of the tween added last, by Insert too; intervals and callbacks do not
// set it. After a tween at 0 and an AppendInterval, Join still starts at 0.
Sequence Sequence::Join(Tween tween) {
    TweenManager& m = TweenManager::Instance();
    if (auto* s = m.Find(_index, _generation))
        m.AddToSequence(_index, tween._index, tween._generation, s->LastAppendAt);
    return *this;
}

Sequence Sequence::Insert(float seconds, Tween tween) {
    TweenManager& m = TweenManager::Instance();
    if (m.Find(_index, _generation))
        m.AddToSequence(_index, tween._index, tween._generation, std::max(0.0f, seconds));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation))
        s->DurationValue += std::max(0.0f, seconds);
    return *this;
}

// Items, LastAppendAt and DurationValue move together, so a later Join or Append still lines up
// with what is already there.
Sequence Sequence::PrependInterval(float seconds) {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    if (!s || seconds <= 0) return *this;
    for (auto& item : s->Items)
        item.At += seconds;
    s->LastAppendAt += seconds;
    s->DurationValue += seconds;
    return *this;
}

// Child 0 marks an item as a callback. It takes no time, so the next Append starts at the same
// moment.
Sequence Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation))
        s->Items.push_back({s->DurationValue, 0, std::move(callback)});
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation)) {
        seconds = std::max(0.0f, seconds);
        s->Items.push_back({seconds, 0, std::move(callback)});
        s->DurationValue = std::max(s->DurationValue, seconds);
    }
    return *this;
}

float Sequence::Length() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    return s ? float(TweenManager::Instance().SequenceLength(*s)) : 0.0f;
}

// Delay once, then every loop: delay 0.5, length 2 and 3 loops give 6.5. Endless loops (negative)
// count as one. An unstarted sequence is measured afresh from its members.
double TweenManager::FullDuration(const State& s) const {
    double length = s.IsSequence && !s.Started ? SequenceLength(s) : s.DurationValue;
    return s.DelayValue + length * std::max(1, s.Loops);
}

// Recurses through FullDuration into nested sequences. Trailing intervals and callbacks count only
// through DurationValue, hence the maximum of both.
double TweenManager::SequenceLength(const State& s) const {
    double length = s.DurationValue;
    for (const auto& item : s.Items)
        if (item.Child) length = std::max(length, item.At + FullDuration(_slots[item.Child]));
    return length;
}

// All the checks that throw come before the first change, so a refused tween and the sequence stay
// as they were. Loops and SpeedBased are settled before FullDuration reads the child's length.
void TweenManager::AddToSequence(uint32_t sequence, uint32_t child, uint32_t generation, double at) {
    State* c = Find(child, generation);
    if (!c || c->Status != Phase::Playing) return; // an ended tween adds nothing
    if (child == sequence) throw InvalidOperationError("a sequence cannot contain itself");
    if (c->Parent) throw InvalidOperationError("this tween already belongs to a sequence");
    if (c->Started) throw InvalidOperationError("a tween that has started playing cannot join a sequence");
    if (c->Loops < 0) {
        Log::Warning("a tween in a sequence cannot loop without end; it plays once");
        c->Loops = 1;
    }
    if (c->SpeedBased) {
        Log::Warning("a tween in a sequence cannot be speed-based; its speed is read as its duration");
        c->SpeedBased = false;
    }
    c->Parent = sequence;
    c->ElapsedValue = 0;
    _needsSweep = true; // its entry in the top-level list goes
    State& s = At(sequence);
    s.Items.push_back({at, child, nullptr});
    s.LastAppendAt = at;
    // Grows only if the child ends later: with a length of 3, a 1 s child at 1 leaves 3, at 2.5 it
    // makes 3.5.
    s.DurationValue = float(std::max(double(s.DurationValue), at + FullDuration(*c)));
}

// Moves the members to `time`, visiting items in the order they were added. An unchanged time
// counts as forward, so items at 0 are reached by the first call with time 0.
void TweenManager::SequenceApply(uint32_t index, double time) {
    State& s = At(index);
    const uint32_t generation = s.Generation;
    if (!s.Started) return;
    const bool forward = time >= s.SequenceTime;
    s.SequenceTime = time;
    if (forward) {
        for (size_t i = 0; i < s.Items.size(); ++i) {
            SequenceItem& item = s.Items[i];
            if (time < item.At) continue;
            if (item.Child) {
                GotoChild(item.Child, time - item.At, true);
            } else if (!item.Fired) {
                // Marked before the call so a nested pass cannot run it twice. The function is
                // moved out so it outlives a kill of the sequence from inside it, and goes back
                // through the index because the callback may grow Items and leave `item` dangling.
                item.Fired = true;
                auto callback = std::move(item.Callback);
                item.Callback = nullptr;
                if (callback) callback();
                if (Alive(index, generation)) s.Items[i].Callback = std::move(callback);
            }
            if (!Alive(index, generation)) return;
        }
    } else {
        // Last added first, so the earliest member has the final say on a shared property.
        // Callbacks do not run and keep their Fired mark.
        for (size_t i = s.Items.size(); i-- > 0;) {
            const SequenceItem& item = s.Items[i];
            if (item.Child) GotoChild(item.Child, std::max(0.0, time - item.At), false);
        }
    }
}

// Clears the fired and done marks for another pass; with `restoreValues`, members that have
// started also go back to their start values.
void TweenManager::SequenceRewind(uint32_t index, bool restoreValues) {
    State& s = At(index);
    // Backwards, so the earliest member's start value is the one left on a shared property.
    for (size_t i = s.Items.size(); i-- > 0;) {
        SequenceItem& item = s.Items[i];
        item.Fired = false;
        if (!item.Child) continue;
        State& c = At(item.Child);
        c.ChildDone = false;
        if (!restoreValues || !c.Started || c.Status != Phase::Playing) continue;
        c.ElapsedValue = 0;
        c.Cycle = 0;
        if (c.IsSequence)
            SequenceRewind(item.Child, true);
        else
            ApplyCycle(item.Child, 0, 0.0);
    }
    s.SequenceTime = 0;
}

void TweenManager::GotoChild(uint32_t child, double localTime, bool forward) {
    State& c = At(child);
    if (c.Status != Phase::Playing || TargetGone(c)) return;
    const double full = FullDuration(c);
    localTime = std::clamp(localTime, 0.0, full);
    // A member whose time has not moved (finished, or not reached again going back) leaves the
    // value to the others.
    if (c.Started && localTime == c.ElapsedValue) return;
    if (forward && c.ChildDone && localTime >= full) return;
    // A member first starts going forward, and only once its own delay is over: with a delay of
    // 0.5, a local time of 0.3 does nothing.
    if (!c.Started && (!forward || localTime < c.DelayValue)) return;
    // Goto is handed no time, so the position is stored before it runs.
    c.ElapsedValue = localTime;
    if (!c.Started) Start(c);
    const uint32_t generation = c.Generation;
    bool done = Goto(child, forward);
    if (!forward || c.ChildDone || !Alive(child, generation)) return;
    RunUpdate(child);
    if (!done || !Alive(child, generation)) return;
    // Set before the callback so completion is reported once until SequenceRewind clears it.
    c.ChildDone = true;
    if (c.CompleteCallback) {
        // Kept for the sequence's later loops.
        auto callback = std::move(c.CompleteCallback);
        c.CompleteCallback = nullptr;
        callback();
        // A callback that installed a replacement keeps the new one.
        if (Alive(child, generation) && !c.CompleteCallback) c.CompleteCallback = std::move(callback);
    }
}

} // namespace engine
