#pragma once
// Routines: per-frame coroutines owned by a component.
//
//   engine::Routine Blink(...) { for (;;) { ...; co_await Yielder::WaitForSeconds(0.5f); } }
//   _blink = StartRoutine(Blink(...));
//
// Rules:
// - StartRoutine runs the body synchronously up to its first wait and returns a handle.
// - Waits: co_await NextFrame(), a WaitForSeconds (game time), a WaitForSecondsRealtime, a
//   WaitForFixedStep, WaitUntil / WaitWhile, or another RoutineHandle (until it ends).
// - Routines waiting in the same phase resume in the order they began waiting.
// - A routine ends silently when its owner's object is deactivated or destroyed; disabling the
//   component alone does not end it.
// - Stopping a finished or stopped routine, or a stale handle, does nothing; stopping the routine
//   that is running lets its current step finish and never resumes it.
// - An exception escaping a routine is logged with its owner and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <variant>
#include <vector>

#include "engine/loop/Wait.h"
#include "engine/scene/Component.h"

namespace engine {

struct RoutineHandle {
    uint32_t Slot = 0;
    uint32_t Generation = 0;
    explicit operator bool() const { return Slot != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
public:
    enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, FixedStep, Until, While, Routine };

    struct promise_type {
        WaitKind Kind = WaitKind::None;
        float Seconds = 0;
        std::function<bool()> Condition;
        RoutineHandle Other;
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        std::suspend_always await_transform(NextFrameWait) { return Set(WaitKind::NextFrame); }
        std::suspend_always await_transform(const WaitForSeconds& w) {
            Seconds = w.Seconds();
            return Set(WaitKind::Seconds);
        }
        std::suspend_always await_transform(const WaitForSecondsRealtime& w) {
            Seconds = w.Seconds();
            return Set(WaitKind::Realtime);
        }
        std::suspend_always await_transform(const WaitForFixedStep&) { return Set(WaitKind::FixedStep); }
        std::suspend_always await_transform(WaitUntil w) {
            Condition = std::move(w.Condition);
            return Set(WaitKind::Until);
        }
        std::suspend_always await_transform(WaitWhile w) {
            Condition = std::move(w.Condition);
            return Set(WaitKind::While);
        }
        std::suspend_always await_transform(RoutineHandle h) {
            Other = h;
            return Set(WaitKind::Routine);
        }

    private:
        std::suspend_always Set(WaitKind k) {
            Kind = k;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    std::coroutine_handle<promise_type> Release() {
        auto h = _h;
        _h = nullptr;
        return h;
    }
    explicit operator bool() const { return bool(_h); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _h(h) {}
    std::coroutine_handle<promise_type> _h;
};

// The scheduler behind every routine. One per process; the frame loop drives it.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t ActiveCount() const { return _active; }

    // Frame loop phases.
    void RunFixedWaits();
    void RunFrameWaits();
    // Ends every routine (scene teardown in tests; process exit).
    void Clear();

private:
    RoutineScheduler();
    struct Slot {
        std::coroutine_handle<Routine::promise_type> Handle;
        Component* Owner = nullptr;
        ObjectId OwnerId;
        uint32_t Generation = 1;
        double ResumeAt = 0;
        uint64_t Frame = 0;
        bool Running = false;
        bool Stopped = false;
        bool Live = false;
    };
    struct Entry {
        uint32_t Slot;
        uint32_t Generation;
    };

    void Step(uint32_t slot);
    void Enqueue(uint32_t slot);
    void Finish(uint32_t slot);
    bool Ready(const Slot& s) const;
    bool Valid(const Entry& e) const { return _slots[e.Slot].Live && _slots[e.Slot].Generation == e.Generation; }
    void RunQueue(std::vector<Entry>& queue, std::vector<Entry>& incoming, bool& phaseFlag);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<Entry> _frameQueue, _frameScratch;
    std::vector<Entry> _fixedQueue, _fixedScratch;
    std::vector<Entry> _work;
    size_t _active = 0;
    bool _inFixedPhase = false;
    bool _inFramePhase = false;
};

} // namespace engine
