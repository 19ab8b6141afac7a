#pragma once
// TaskScheduler: resumes suspended Task<T> coroutines on the main thread, in FramePhase::Tasks.
// One per process; the Application adds it to its frame loop (tests add it to theirs).
//
// Rules:
// - Each task has an owner (TaskOwner). Before any task is resumed the scheduler drops every
//   task whose owner is gone: a dropped task is never resumed; its awaiter (if any) gets a
//   TaskCanceledError; its frame is freed once nothing refers to it.
// - Waits on time (Delay, NextFrame, WaitUntil/WaitWhile) are checked once per Tasks phase in the
//   order they began; waits on a Signal or on another task resume in the first Tasks phase
//   after they became ready (the same one, when that happened inside it).
// - Steady-state waiting allocates nothing: the lists keep their capacity.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/loop/TaskOwner.h"
#include "engine/scene/FrameSystem.h"

namespace engine {

namespace detail {
class TaskPromiseBase;
}

class TaskScheduler final : public IFrameSystem {
public:
    static TaskScheduler& Instance();

    uint32_t Phases() const override { return uint32_t(FramePhase::Tasks); }
    void RunPhase(FramePhase phase) override;

    // Container-made objects: a member coroutine of a registered object is owned by its token.
    // `object` is the most-derived address of the object.
    void RegisterOwner(const void* object, std::weak_ptr<void> token, const std::type_info& type);
    void UnregisterOwner(const void* object);
    // The registered owner of this address, else the owner of the running task (or scope).
    TaskOwner OwnerFor(const void* object) const;
    // The owner of the task whose body is running now (or of the innermost TaskOwnerScope).
    TaskOwner CurrentOwner() const { return _current ? *_current : TaskOwner(); }

    // Drops every task whose owner is gone now rather than at the next Tasks phase (the container
    // calls it at teardown, before it frees what it made).
    void DropDeadOwners();
    // Drops every task (process exit, tests).
    void Clear();

    size_t LiveCount() const { return _live; }

private:
    friend class detail::TaskPromiseBase;
    friend class TaskOwnerScope;
    TaskScheduler() { _slots.resize(1); }

    struct Slot {
        detail::TaskPromiseBase* Promise = nullptr;
        std::coroutine_handle<> Handle;
    };
    struct Entry {
        uint32_t Slot;
        uint64_t Ticket;
    };

    uint32_t Acquire(detail::TaskPromiseBase& promise, std::coroutine_handle<> handle);
    void Release(uint32_t slot);
    uint64_t NextTicket() { return ++_ticket; }
    void AddTimed(uint32_t slot, uint64_t ticket) { _timed.push_back({slot, ticket}); }
    void AddReady(uint32_t slot, uint64_t ticket) { _ready.push_back({slot, ticket}); }
    detail::TaskPromiseBase* Waiting(const Entry& e) const;
    void Resume(const Entry& e);
    void Drop(uint32_t slot);
    void RunTimed();
    void RunReady();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<Entry> _timed, _timedWork, _timedKeep;
    std::vector<Entry> _ready, _readyWork;
    std::unordered_map<const void*, TaskOwner> _owners;
    const TaskOwner* _current = nullptr;
    uint64_t _ticket = 0;
    size_t _live = 0;
};

// Makes `owner` the owner of tasks started (outside any task body) while the scope lives, e.g.
// around a free-function task started from a component.
class TaskOwnerScope {
public:
    explicit TaskOwnerScope(TaskOwner owner) : _owner(std::move(owner)) {
        auto& s = TaskScheduler::Instance();
        _saved = s._current;
        s._current = &_owner;
    }
    explicit TaskOwnerScope(const Component& component)
        : TaskOwnerScope(TaskOwner::ForComponent(component)) {}
    ~TaskOwnerScope() { TaskScheduler::Instance()._current = _saved; }
    TaskOwnerScope(const TaskOwnerScope&) = delete;
    TaskOwnerScope& operator=(const TaskOwnerScope&) = delete;

private:
    TaskOwner _owner;
    const TaskOwner* _saved = nullptr;
};

} // namespace engine
