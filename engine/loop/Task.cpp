/*
 * Moves a task's promise through its life: Bind registers it with the scheduler, Enter and Leave
 * bracket the stretches in which the body runs, and a Suspend method parks it under a fresh
 * ticket. Timed waits are set up by a Prepare method first and tested by TimedReady; signals and
 * child tasks queue the waiter through AddReady instead. When the body runs to its end, the later
 * of OnFinal and ReleaseHandle frees the frame.
 */
#include "engine/loop/Task.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace engine::detail {
namespace {

void LogUnobserved(const TaskOwner& owner, const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("task of {0} ended by an exception: {1}", owner.Describe(), e.what());
    } catch (...) {
        Log::Error("task of {0} ended by an unknown exception", owner.Describe());
    }
}

} // namespace

TaskPromiseBase::~TaskPromiseBase() {
    if (_slot) TaskScheduler::Instance().Release(_slot);
}

void TaskPromiseBase::Bind(std::coroutine_handle<> handle) {
    _handle = handle;
    _handleAlive = true;
    _slot = TaskScheduler::Instance().Acquire(*this, handle);
}

// The body runs from here until it suspends or ends: tasks it starts inherit its owner.
void TaskPromiseBase::Enter() {
    auto& s = TaskScheduler::Instance();
    // Saved so that a task started inside another's body hands the outer owner back in Leave.
    _saved = s._current;
    s._current = &_owner;
    _kind = WaitKind::None;
    _ticket = 0;
}

void TaskPromiseBase::Leave() {
    TaskScheduler::Instance()._current = _saved;
}

void TaskPromiseBase::PrepareNextFrame() {
    _kind = WaitKind::NextFrame;
    // A wait noted in frame 100 is ready from frame 101, however often it is tested before.
    _frame = Time::FrameCount();
}

void TaskPromiseBase::PrepareDelay(double seconds) {
    _kind = WaitKind::Delay;
    _resumeAt = Time::GameTime() + seconds;
}

void TaskPromiseBase::PrepareCondition(std::function<bool()> condition, bool whileTrue) {
    _kind = whileTrue ? WaitKind::While : WaitKind::Until;
    _condition = std::move(condition);
}

void TaskPromiseBase::SuspendTimed() {
    Leave();
    auto& s = TaskScheduler::Instance();
    _ticket = s.NextTicket();
    s.AddTimed(_slot, _ticket);
}

void TaskPromiseBase::SuspendOnSignal(SignalPtr signal) {
    Leave();
    auto& s = TaskScheduler::Instance();
    _kind = WaitKind::Signal;
    _ticket = s.NextTicket();
    _signal = std::move(signal);
    // A signal that has already fired calls back at once, so the ticket is set first. The lambda
    // holds numbers, not this, because the signal may outlive the promise.
    _signal->OnFired([slot = _slot, ticket = _ticket] { TaskScheduler::Instance().AddReady(slot, ticket); });
}

void TaskPromiseBase::SuspendOn(TaskPromiseBase& child) {
    Leave();
    _kind = WaitKind::Task;
    _ticket = TaskScheduler::Instance().NextTicket();
    child._continuationSlot = _slot;
    child._continuationTicket = _ticket;
}

void TaskPromiseBase::ResumeFromWait() {
    Enter();
    _condition = nullptr;
    _signal.reset();
    if (_waitError) std::rethrow_exception(std::exchange(_waitError, nullptr));
}

bool TaskPromiseBase::TimedReady() {
    switch (_kind) {
    case WaitKind::NextFrame:
        return Time::FrameCount() > _frame;
    case WaitKind::Delay:
        return Time::GameTime() >= _resumeAt;
    case WaitKind::Until:
    case WaitKind::While:
        try {
            // For While, a true condition gives true != true, so the wait goes on; for Until it
            // gives true != false and ends.
            return _condition() != (_kind == WaitKind::While);
        } catch (...) {
            _waitError = std::current_exception(); // thrown into the body when it resumes
            return true;
        }
    default:
        return false;
    }
}

void TaskPromiseBase::OnFinal() noexcept {
    Leave();
    _finished = true;
    _kind = WaitKind::None;
    // An awaited task leaves its frame alone here, as the waiter has yet to take the result from
    // it.
    if (_continuationSlot) {
        TaskScheduler::Instance().AddReady(_continuationSlot, _continuationTicket);
        _continuationSlot = 0;
        return;
    }
    if (_handleAlive) return;
    if (_error) LogUnobserved(_owner, _error);
    _handle.destroy(); // last: this promise lives in the frame
}

void TaskPromiseBase::ReleaseHandle() noexcept {
    _handleAlive = false;
    // Forgets the waiter too, so a later OnFinal wakes nobody and frees the frame itself.
    _continuationSlot = 0;
    if (!_finished) return; // runs on detached
    if (_error && !_observed && !_canceled) LogUnobserved(_owner, _error);
    _handle.destroy();
}

void TaskPromiseBase::CheckResult() {
    if (_observed)
        throw InvalidOperationError("a Task may be awaited once; this one's result was already taken");
    // Set before the throws below, so ReleaseHandle does not also log an error the awaiter has
    // received.
    _observed = true;
    if (_canceled)
        throw TaskCanceledError("the awaited task was dropped: its owner (" + _owner.Describe() +
                                ") is gone");
    if (_error) std::rethrow_exception(_error);
}

} // namespace engine::detail
