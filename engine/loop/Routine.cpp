#include "engine/loop/Routine.h"

#include "engine/core/FreeSlots.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace engine {

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler instance;
    return instance;
}

RoutineScheduler::RoutineScheduler() {
    _slots.resize(1); // slot 0 is "no routine"
    Scene::SetRoutineStopHook([](Component& c) { Instance().StopAll(c); });
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    if (!owner.IsAttached() || !owner.GetSceneObject().ActiveInHierarchy()) {
        Log::Error("routine not started: {0} on '{1}' is inactive (start routines from active objects)",
                   owner.TypeName(), owner.IsAttached() ? owner.GetSceneObject().Path() : std::string("?"));
        h.destroy();
        return {};
    }
    uint32_t index = AcquireSlot(_slots, _free);
    Slot& s = _slots[index];
    s.Handle = h;
    s.Owner = &owner;
    s.OwnerId = owner.Id();
    s.Running = false;
    s.Stopped = false;
    s.Live = true;
    ++owner._routineCount;
    ++_active;
    RoutineHandle handle{index, s.Generation};
    Step(index);
    return handle;
}

void RoutineScheduler::Step(uint32_t index) {
    _slots[index].Running = true;
    auto h = _slots[index].Handle;
    h.resume();
    // `_slots` may have grown while the body ran: index again.
    Slot& s = _slots[index];
    s.Running = false;
    auto& promise = h.promise();
    if (promise.Error) {
        try {
            std::rethrow_exception(promise.Error);
        } catch (const std::exception& e) {
            Log::Error("routine of {0} ended by an exception: {1}",
                       s.OwnerId.IsAlive() ? s.Owner->TypeName() : std::string("a destroyed component"), e.what());
        } catch (...) {
            Log::Error("routine ended by an unknown exception");
        }
        Finish(index);
        return;
    }
    if (h.done() || s.Stopped) {
        Finish(index);
        return;
    }
    Enqueue(index);
}

void RoutineScheduler::Enqueue(uint32_t index) {
    Slot& s = _slots[index];
    auto& p = s.Handle.promise();
    s.Frame = Time::FrameCount();
    if (p.Kind == Routine::WaitKind::Seconds) s.ResumeAt = Time::GameTime() + p.Seconds;
    else if (p.Kind == Routine::WaitKind::Realtime) s.ResumeAt = Time::UnscaledTime() + p.Seconds;
    Entry e{index, s.Generation};
    if (p.Kind == Routine::WaitKind::FixedStep) (_inFixedPhase ? _fixedScratch : _fixedQueue).push_back(e);
    else (_inFramePhase ? _frameScratch : _frameQueue).push_back(e);
}

void RoutineScheduler::Finish(uint32_t index) {
    Slot& s = _slots[index];
    if (!s.Live) return;
    if (s.Running) {
        s.Stopped = true; // destroyed once its current step returns
        return;
    }
    auto h = s.Handle;
    s.Handle = nullptr;
    s.Live = false;
    ++s.Generation;
    if (s.OwnerId.IsAlive() && s.Owner->_routineCount > 0) --s.Owner->_routineCount;
    s.Owner = nullptr;
    --_active;
    _free.push_back(index);
    h.destroy(); // runs the body's destructors; may start or stop other routines
}

// Clocks are sums of frame deltas, and 1/60 is not exact in binary: after 120 frames of 1/60 s the
// game clock reads 1.9999999999999978. Without a tolerance a 2 s wait would end a frame late.
// 10 us is far below any frame and above the float rounding of any wait up to minutes.
constexpr double WaitTolerance = 1e-5;

bool RoutineScheduler::Ready(const Slot& s) const {
    auto& p = s.Handle.promise();
    switch (p.Kind) {
    case Routine::WaitKind::NextFrame: return Time::FrameCount() > s.Frame;
    case Routine::WaitKind::Seconds: return Time::GameTime() + WaitTolerance >= s.ResumeAt;
    case Routine::WaitKind::Realtime: return Time::UnscaledTime() + WaitTolerance >= s.ResumeAt;
    case Routine::WaitKind::FixedStep: return true;
    case Routine::WaitKind::Until: return p.Condition && p.Condition();
    case Routine::WaitKind::While: return !(p.Condition && p.Condition());
    case Routine::WaitKind::Routine: return !IsRunning(p.Other);
    case Routine::WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::RunQueue(std::vector<Entry>& queue, std::vector<Entry>& incoming, bool& phaseFlag) {
    // Entries kept waiting stay ahead of those that begin waiting during this pass, so the
    // order in which routines began waiting is the order they resume in. The buffers swap
    // instead of reallocating, so a steady state allocates nothing.
    _work.swap(queue);
    queue.clear();
    phaseFlag = true;
    for (size_t i = 0; i < _work.size(); ++i) {
        const Entry e = _work[i];
        if (!Valid(e)) continue;
        Slot& s = _slots[e.Slot];
        if (!s.OwnerId.IsAlive()) {
            Finish(e.Slot);
            continue;
        }
        if (Ready(s)) Step(e.Slot);
        else queue.push_back(e);
    }
    phaseFlag = false;
    queue.insert(queue.end(), incoming.begin(), incoming.end());
    incoming.clear();
    _work.clear();
}

void RoutineScheduler::RunFixedWaits() { RunQueue(_fixedQueue, _fixedScratch, _inFixedPhase); }
void RoutineScheduler::RunFrameWaits() { RunQueue(_frameQueue, _frameScratch, _inFramePhase); }

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Finish(handle.Slot);
}

void RoutineScheduler::StopAll(Component& owner) {
    for (uint32_t i = 1; i < _slots.size(); ++i)
        if (_slots[i].Live && _slots[i].Owner == &owner && _slots[i].OwnerId == owner.Id()) Finish(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.Slot == 0 || handle.Slot >= _slots.size()) return false;
    const Slot& s = _slots[handle.Slot];
    return s.Live && s.Generation == handle.Generation && !s.Stopped;
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 1; i < _slots.size(); ++i)
        if (_slots[i].Live) Finish(i);
    _frameQueue.clear();
    _fixedQueue.clear();
}

} // namespace engine
