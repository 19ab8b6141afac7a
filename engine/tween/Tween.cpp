/*
 * Resolves each handle call to a slot by index and generation, then reads or changes the state
 * found there. TweenManager::Find gives null for a none or outdated handle, so setters then change
 * nothing and queries fall back to zero. It still finds a slot that is Ending, so a tween can be
 * read and configured while its last callbacks run.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

bool Tween::IsActive() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    return s && s->Status == TweenManager::Phase::Playing;
}

void Tween::Complete() {
    TweenManager& m = TweenManager::Instance();
    if (m.Find(_index, _generation)) m.CompleteSlot(_index);
}

void Tween::Kill(bool complete) {
    TweenManager& m = TweenManager::Instance();
    auto* s = m.Find(_index, _generation);
    // A sequence member cannot be ended through its own handle, and an Ending tween is left to the
    // completion already under way.
    if (!s || s->Parent || s->Status != TweenManager::Phase::Playing) return;
    if (complete)
        m.CompleteSlot(_index);
    else
        m.Release(_index);
}

Tween Tween::SetEase(Ease ease) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation)) s->EaseKind = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation))
        s->DelayValue = seconds > 0 ? seconds : 0;
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation)) {
        // A sequence member cannot loop without end (it must finish for the sequence to go on).
        s->Loops = loops < 0 ? (s->Parent ? 1 : -1) : (loops == 0 ? 1 : loops);
        s->Loop = type;
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    // Start turns the speed into a duration once, so the flag counts only before that. A sequence
    // takes its length from its members instead.
    if (s && !s->Started && !s->IsSequence) s->SpeedBased = speedBased;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation))
        s->CompleteCallback = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
    if (auto* s = TweenManager::Instance().Find(_index, _generation)) s->UpdateCallback = std::move(callback);
    return *this;
}

SignalPtr Tween::EndSignal() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    if (!s) {
        SignalPtr ended = MakeSignal();
        ended->Fire();
        return ended;
    }
    // Made on first request, so a tween nobody waits on carries no signal.
    if (!s->EndSignal) s->EndSignal = MakeSignal();
    return s->EndSignal;
}

float Tween::Duration() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    // Until a speed-based tween starts, this is still the speed given at creation.
    return s ? s->DurationValue : 0.0f;
}

float Tween::Delay() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    return s ? s->DelayValue : 0.0f;
}

double Tween::Elapsed() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    return s ? s->ElapsedValue : 0.0;
}

int Tween::CompletedLoops() const {
    auto* s = TweenManager::Instance().Find(_index, _generation);
    if (!s || !s->Started) return 0;
    return s->Cycle;
}

} // namespace engine
