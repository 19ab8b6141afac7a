/*
 * Keeps suspended coroutines in numbered slots and resumes them from two queues, one for timed
 * waits and one for waits already satisfied. Queue entries hold a slot and a ticket rather than a
 * pointer, so an entry whose wait has ended is recognised and skipped. A task whose owner is gone
 * goes through Drop, which queues its awaiter instead of resuming the task.
 */
#include "engine/loop/TaskScheduler.h"

#include "engine/core/FreeSlots.h"

#include "engine/loop/Task.h"

namespace engine {

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler instance;
    return instance;
}

void TaskScheduler::RegisterOwner(const void* object, std::weak_ptr<void> token, const std::type_info& type) {
    _owners[object] = TaskOwner::ForToken(std::move(token), type);
}

void TaskScheduler::UnregisterOwner(const void* object) {
    _owners.erase(object);
}

TaskOwner TaskScheduler::OwnerFor(const void* object) const {
    auto it = _owners.find(object);
    return it != _owners.end() ? it->second : CurrentOwner();
}

uint32_t TaskScheduler::Acquire(detail::TaskPromiseBase& promise, std::coroutine_handle<> handle) {
    uint32_t index = AcquireSlot(_slots, _free);
    _slots[index] = {&promise, handle};
    ++_live;
    return index;
}

void TaskScheduler::Release(uint32_t slot) {
    _slots[slot] = {};
    _free.push_back(slot);
    --_live;
}

detail::TaskPromiseBase* TaskScheduler::Waiting(const Entry& e) const {
    detail::TaskPromiseBase* p = _slots[e.Slot].Promise;
    // A reused slot or a newer wait has another ticket. Tickets start at 1, so the 0 set by Drop
    // matches no entry.
    return p && !p->_finished && p->_ticket == e.Ticket ? p : nullptr;
}

void TaskScheduler::Resume(const Entry& e) {
    detail::TaskPromiseBase* p = Waiting(e);
    if (!p) return;
    if (!p->_owner.Alive()) {
        Drop(e.Slot);
        return;
    }
    _slots[e.Slot].Handle.resume();
}

// Marks the task ended without resuming it; its awaiter hears of it as a cancellation.
void TaskScheduler::Drop(uint32_t slot) {
    detail::TaskPromiseBase* p = _slots[slot].Promise;
    if (!p || p->_finished) return;
    p->_finished = true;
    p->_canceled = true;
    p->_ticket = 0;
    p->_condition = nullptr;
    p->_signal.reset();
    if (p->_continuationSlot) {
        // Queued, not resumed here, so no awaiter's body runs in the middle of a drop.
        AddReady(p->_continuationSlot, p->_continuationTicket);
        p->_continuationSlot = 0;
    }
    // Comes last because the promise p lives inside the frame being destroyed.
    if (!p->_handleAlive) _slots[slot].Handle.destroy();
}

void TaskScheduler::DropDeadOwners() {
    // Destroying a frame may free others (slots only ever grow, so indexing stays valid).
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        detail::TaskPromiseBase* p = _slots[i].Promise;
        if (p && !p->_finished && !p->_owner.Alive()) Drop(i);
    }
}

void TaskScheduler::Clear() {
    for (uint32_t i = 1; i < _slots.size(); ++i)
        Drop(i);
    // Cleared after the drops, since Drop itself adds awaiters to _ready.
    _timed.clear();
    _ready.clear();
}

void TaskScheduler::RunTimed() {
    _timedWork.swap(_timed); // waits begun while these resume land in the (now empty) _timed
    for (const Entry& e : _timedWork) {
        detail::TaskPromiseBase* p = Waiting(e);
        if (!p) continue;
        if (!p->_owner.Alive())
            Drop(e.Slot);
        else if (p->TimedReady())
            Resume(e);
        else
            _timedKeep.push_back(e);
    }
    _timedWork.clear();
    // Older waits first, so waits resume in the order they began.
    _timedKeep.insert(_timedKeep.end(), _timed.begin(), _timed.end());
    // With waits A, B, C where B resumes and begins D, the list becomes A, C, D.
    _timed.swap(_timedKeep);
    _timedKeep.clear();
}

void TaskScheduler::RunReady() {
    while (!_ready.empty()) {
        // Swapped out because a resumed task may append to _ready during the loop; the outer loop
        // then runs those too.
        _readyWork.swap(_ready);
        for (const Entry& e : _readyWork)
            Resume(e);
        _readyWork.clear();
    }
}

void TaskScheduler::RunPhase(FramePhase) {
    // Dropping first lets the awaiters it queues run in the next line; the second RunReady serves
    // tasks readied by timed ones.
    DropDeadOwners();
    RunReady();
    RunTimed();
    RunReady();
}

} // namespace engine
