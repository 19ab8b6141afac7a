#pragma once
// Task<T>: an async step written as a C++20 coroutine.
//
//   engine::Task<int> LoadAsync() {
//       co_await engine::Delay(250);         // game time, stands still at time scale 0
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return _ready; });
//       co_await tween.EndSignal();          // a SignalPtr: completed or killed
//       int n = co_await CountAsync();       // another task; its exception arrives here
//       co_return n;
//   }
//
// Rules:
// - Eager: calling the coroutine runs its body synchronously up to its first real suspension
//   (awaiting something already finished, a fired signal or a condition that already holds does
//   not suspend).
// - Suspended tasks resume on the main thread in FramePhase::Tasks (see TaskScheduler).
// - An exception escaping the body goes to whoever awaits the task. A task nobody will await
//   (its Task object was destroyed or Forget() called) logs the exception and ends; nothing else
//   is affected.
// - Every task has an owner (TaskOwner), fixed when it starts: for a member coroutine of a
//   Component (or a coroutine whose first parameter is a component reference or pointer) that
//   component; for a member coroutine of an object the container made or holds, that object;
//   otherwise the owner of the task or TaskOwnerScope that started it, and failing those the
//   process (it runs until it ends or TaskScheduler::Clear()). A task whose owner is gone is
//   dropped and never resumed; whoever awaited it gets a TaskCanceledError, so nothing hangs.
// - A Task object owns the result; it may be awaited once. Destroying it does not stop the task.
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/loop/Signal.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/loop/Wait.h"
#include "engine/scene/Component.h"

namespace engine {

// What an awaiter gets when the task it awaited was dropped because the task's owner is gone.
class TaskCanceledError : public std::runtime_error {
public:
    explicit TaskCanceledError(const std::string& message) : std::runtime_error(message) {}
};

// Resume after `Milliseconds` of game time.
struct DelayWait {
    int Milliseconds = 0;
};
inline DelayWait Delay(int milliseconds) {
    return {milliseconds};
}

template <class T = void> class Task;

namespace detail {

class TaskPromiseBase {
public:
    explicit TaskPromiseBase(TaskOwner owner) : _owner(std::move(owner)) {}
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    const TaskOwner& Owner() const { return _owner; }
    bool Finished() const { return _finished; }
    bool Canceled() const { return _canceled; }
    bool Faulted() const { return _error != nullptr; }

    void unhandled_exception() { _error = std::current_exception(); }

    // --- Used by awaiters and the Task handle. ---
    void Bind(std::coroutine_handle<> handle);
    void Enter();
    void PrepareNextFrame();
    void PrepareDelay(double seconds);
    void PrepareCondition(std::function<bool()> condition, bool whileTrue);
    void SuspendTimed();
    void SuspendOnSignal(SignalPtr signal);
    void SuspendOn(TaskPromiseBase& child);
    void ResumeFromWait();
    void OnFinal() noexcept;
    void ReleaseHandle() noexcept;
    // Throws what the awaiter must see (cancellation or the body's exception).
    void CheckResult();

private:
    friend class engine::TaskScheduler;
    enum class WaitKind : uint8_t { None, NextFrame, Delay, Until, While, Signal, Task };
    void Leave();
    bool TimedReady();

    TaskOwner _owner;
    const TaskOwner* _saved = nullptr;
    std::coroutine_handle<> _handle;
    std::exception_ptr _error;
    std::exception_ptr _waitError;
    std::function<bool()> _condition;
    SignalPtr _signal;
    double _resumeAt = 0;
    uint64_t _frame = 0;
    uint64_t _ticket = 0;
    uint32_t _slot = 0;
    uint32_t _continuationSlot = 0;
    uint64_t _continuationTicket = 0;
    WaitKind _kind = WaitKind::None;
    bool _handleAlive = false;
    bool _finished = false;
    bool _canceled = false;
    bool _observed = false;
};

template <class T> class TaskPromiseValue : public TaskPromiseBase {
public:
    using TaskPromiseBase::TaskPromiseBase;
    template <class V> void return_value(V&& value) { _value.emplace(std::forward<V>(value)); }
    T TakeResult() {
        CheckResult();
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <> class TaskPromiseValue<void> : public TaskPromiseBase {
public:
    using TaskPromiseBase::TaskPromiseBase;
    void return_void() {}
    void TakeResult() { CheckResult(); }
};

// The owner a new task takes from the first parameter the compiler hands its promise (a member
// coroutine's object, else the coroutine's first parameter).
template <class S> TaskOwner OwnerOf(const S& first) {
    if constexpr (std::is_base_of_v<Component, S>) {
        return TaskOwner::ForComponent(first);
    } else if constexpr (std::is_pointer_v<S> &&
                         std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<S>>>) {
        return first ? TaskOwner::ForComponent(*first) : TaskScheduler::Instance().CurrentOwner();
    } else if constexpr (std::is_class_v<S>) {
        const void* address;
        if constexpr (std::is_polymorphic_v<S>)
            address = dynamic_cast<const void*>(&first);
        else
            address = &first;
        return TaskScheduler::Instance().OwnerFor(address);
    } else {
        return TaskScheduler::Instance().CurrentOwner();
    }
}

struct PlainAwaiter {
    TaskPromiseBase& Promise;
    bool Ready = false;
    bool await_ready() const noexcept { return Ready; }
    void await_resume() {
        if (!Ready) Promise.ResumeFromWait();
    }
};

struct TimedAwaiter : PlainAwaiter {
    void await_suspend(std::coroutine_handle<>) { Promise.SuspendTimed(); }
};

struct SignalAwaiter : PlainAwaiter {
    SignalPtr Target;
    void await_suspend(std::coroutine_handle<>) { Promise.SuspendOnSignal(std::move(Target)); }
};

template <class U> struct TaskAwaiter {
    TaskPromiseBase& Promise;
    Task<U>& Awaited;
    bool Suspended = false;
    bool await_ready() const noexcept { return !Awaited._h || Awaited._h.promise().Finished(); }
    void await_suspend(std::coroutine_handle<>) {
        Suspended = true;
        Promise.SuspendOn(Awaited._h.promise());
    }
    U await_resume() {
        if (Suspended) Promise.ResumeFromWait();
        return Awaited.TakeResult();
    }
};

template <class T> class TaskPromise : public TaskPromiseValue<T> {
    using Base = TaskPromiseValue<T>;

public:
    TaskPromise() : Base(TaskScheduler::Instance().CurrentOwner()) {}
    // The compiler passes the coroutine's parameters (a member coroutine's object first).
    template <class Self, class... A> explicit TaskPromise(Self& self, A&...) : Base(OwnerOf(self)) {}

    Task<T> get_return_object() {
        auto h = std::coroutine_handle<TaskPromise>::from_promise(*this);
        this->Bind(h);
        return Task<T>(h);
    }
    auto initial_suspend() noexcept {
        struct Start {
            TaskPromiseBase& Promise;
            bool await_ready() const noexcept { return true; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept { Promise.Enter(); }
        };
        return Start{*this};
    }
    auto final_suspend() noexcept {
        struct End {
            TaskPromiseBase& Promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept { Promise.OnFinal(); }
            void await_resume() const noexcept {}
        };
        return End{*this};
    }

    TimedAwaiter await_transform(NextFrameWait) {
        this->PrepareNextFrame();
        return {{*this}};
    }
    TimedAwaiter await_transform(DelayWait wait) {
        this->PrepareDelay(wait.Milliseconds / 1000.0);
        return {{*this}};
    }
    TimedAwaiter await_transform(const WaitForSeconds& wait) {
        this->PrepareDelay(wait.Seconds());
        return {{*this}};
    }
    TimedAwaiter await_transform(WaitUntil wait) { return Condition(std::move(wait.Condition), false); }
    TimedAwaiter await_transform(WaitWhile wait) { return Condition(std::move(wait.Condition), true); }
    // A null signal counts as fired: there is nothing to wait for.
    SignalAwaiter await_transform(SignalPtr signal) {
        bool ready = !signal || signal->Fired();
        return {{*this, ready}, std::move(signal)};
    }
    template <class U> TaskAwaiter<U> await_transform(Task<U>& task) { return {*this, task}; }
    template <class U> TaskAwaiter<U> await_transform(Task<U>&& task) { return {*this, task}; }

private:
    TimedAwaiter Condition(std::function<bool()> condition, bool whileTrue) {
        if (!condition) throw ArgumentNullError("condition");
        if (condition() != whileTrue) return {{*this, true}};
        this->PrepareCondition(std::move(condition), whileTrue);
        return {{*this, false}};
    }
};

} // namespace detail

template <class T> class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(Task&& other) noexcept : _h(std::exchange(other._h, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _h = std::exchange(other._h, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return bool(_h); }
    // Ran to its end (with a result or an exception) or was dropped.
    bool IsDone() const { return _h && _h.promise().Finished(); }
    bool IsCompletedSuccessfully() const { return IsDone() && !IsFaulted() && !IsCanceled(); }
    bool IsFaulted() const { return _h && _h.promise().Faulted(); }
    bool IsCanceled() const { return _h && _h.promise().Canceled(); }

    // The result of a finished task (rethrows its exception); for code outside coroutines.
    T Result() {
        if (!IsDone()) throw InvalidOperationError("Task.Result: the task has not finished");
        return TakeResult();
    }
    // Lets the task run on with nobody awaiting it; its exception, if any, goes to the log.
    void Forget() { Reset(); }

private:
    friend promise_type;
    template <class U> friend struct detail::TaskAwaiter;
    explicit Task(std::coroutine_handle<promise_type> h) : _h(h) {}
    T TakeResult() {
        if (!_h) throw InvalidOperationError("awaiting an empty Task (moved from or default-made)");
        return _h.promise().TakeResult();
    }
    void Reset() {
        if (_h) std::exchange(_h, nullptr).promise().ReleaseHandle();
    }

    std::coroutine_handle<promise_type> _h;
};

// Finishes when every task has; rethrows the first exception in list order.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    for (auto& t : tasks)
        co_await t;
}
template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks)
        results.push_back(co_await t);
    co_return results;
}

} // namespace engine
