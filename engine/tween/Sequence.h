#pragma once
// Sequence: a tween made of other tweens and callbacks laid out on its own timeline. It has the
// controls of any tween (loops, delay, callbacks, Complete, Kill); its default ease is linear.
//
// Rules: a tween put into a sequence belongs to it from then on: it no longer plays on its own,
// its handle stays active while the sequence lives, and controlling it directly does nothing.
// Its on-update and on-complete callbacks still run as the sequence plays through it. A tween
// in a sequence cannot loop without end (it plays its loops once) and cannot be speed-based.
// Callbacks placed on the timeline run when the sequence passes their time going forward.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence Append(Tween tween);
    // At the same time as the last appended (or joined) item.
    Sequence Join(Tween tween);
    // At `seconds` from the sequence's start.
    Sequence Insert(float seconds, Tween tween);
    Sequence AppendInterval(float seconds);
    // Pushes everything already laid out `seconds` later.
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(std::function<void()> callback);
    Sequence InsertCallback(float seconds, std::function<void()> callback);

    // The timeline's length (one loop).
    float Length() const;

private:
    friend class TweenManager;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

} // namespace engine
