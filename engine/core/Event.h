#pragma once
// Event<Args...>: a multicast list of handlers, the way components report facts upward.
//
// Rules:
// - A handler is added and removed as the same (object, member function) pair, or by the token
//   that Subscribe returns. Adding twice calls twice; removing removes one occurrence (the
//   latest); removing an absent handler does nothing.
// - A raise works on a snapshot: a handler removed during the raise (by itself or another) is
//   still called in that raise; one added during the raise is not. Nested raises see the list as
//   it stood when each began.
// - A handler whose object is an engine Object that has since been freed is skipped (debug
//   builds log it once per subscriber type): it should have removed itself.
// - An exception thrown by a handler stops the raise and propagates to the raiser.
// Copying an Event gives an empty one: subscriptions belong to the instance they were made on.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using EventToken = uint64_t;

namespace detail {
// Reports a skipped handler of a freed subscriber once per type (debug builds only).
void ReportLapsedHandler(const std::type_info& subscriberType);
} // namespace detail

template <class... Args> class Event {
public:
    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = delete;

    template <class T> EventToken Add(T* obj, void (T::*fn)(Args...)) {
        Entry e = MakeMember(obj, fn);
        return Insert(std::move(e));
    }
    template <class T> void Remove(T* obj, void (T::*fn)(Args...)) {
        Entry probe = MakeMember(obj, fn);
        for (size_t i = _entries.size(); i-- > 0;) {
            Entry& e = _entries[i];
            if (e.Removed == 0 && !e.Callable && e.Target == probe.Target &&
                std::memcmp(e.Method, probe.Method, sizeof(e.Method)) == 0) {
                MarkRemoved(i);
                return;
            }
        }
    }
    // A callable handler; remove it with Unsubscribe(token). When `owner` is given and is freed
    // before the handler is removed, the handler is skipped.
    template <class F> EventToken Subscribe(F&& f, const Object* owner = nullptr) {
        Entry e;
        e.Callable = std::make_unique<Handler>(std::forward<F>(f));
        if (owner) {
            e.Owner = owner->Id();
            e.Tracked = true;
            e.OwnerType = &typeid(*owner);
        }
        return Insert(std::move(e));
    }
    template <class T> EventToken Subscribe(T* obj, void (T::*fn)(Args...)) { return Add(obj, fn); }
    void Unsubscribe(EventToken token) {
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].Token == token && _entries[i].Removed == 0) {
                MarkRemoved(i);
                return;
            }
        }
    }

    void Raise(Args... args) {
        const uint64_t start = ++_clock;
        const size_t count = _entries.size();
        RaiseGuard guard{*this};
        for (size_t i = 0; i < count; ++i) {
            // Copy what we need first: a handler may add entries and reallocate the vector.
            Entry& e = _entries[i];
            if (e.Removed != 0 && e.Removed < start) continue;
            if (e.Tracked && !e.Owner.IsAlive()) {
                detail::ReportLapsedHandler(*e.OwnerType);
                continue;
            }
            if (e.Callable) {
                // The function lives on the heap, so it stays put while the handler adds
                // entries (the vector may move) or removes itself (compaction waits for the
                // raise to end); no copy per call.
                Handler* callable = e.Callable.get();
                (*callable)(args...);
            } else {
                auto invoke = e.Invoke;
                void* target = e.Target;
                unsigned char method[sizeof(e.Method)];
                std::memcpy(method, e.Method, sizeof(method));
                invoke(target, method, args...);
            }
        }
    }

    // Live handlers (not removed), for tests and diagnostics.
    size_t HandlerCount() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.Removed == 0;
        return n;
    }
    bool Empty() const { return HandlerCount() == 0; }
    void Clear() {
        // Mark every entry first: compacting after each one would shift the rest past the loop.
        for (Entry& e : _entries)
            if (e.Removed == 0) {
                e.Removed = ++_clock;
                _dirty = true;
            }
        if (_raising == 0 && _dirty) Compact();
    }

private:
    // Large enough for any member-function pointer (two words on the Itanium ABI).
    static constexpr size_t MethodSize = 2 * sizeof(void*);
    using Handler = std::function<void(Args...)>;

    struct Entry {
        void* Target = nullptr;
        alignas(void*) unsigned char Method[MethodSize] = {};
        void (*Invoke)(void*, const unsigned char*, Args...) = nullptr;
        std::unique_ptr<Handler> Callable;
        ObjectId Owner;
        bool Tracked = false;
        const std::type_info* OwnerType = nullptr;
        EventToken Token = 0;
        uint64_t Removed = 0; // clock value at removal, 0 while live
    };

    struct RaiseGuard {
        Event& E;
        explicit RaiseGuard(Event& e) : E(e) { ++E._raising; }
        ~RaiseGuard() {
            if (--E._raising == 0 && E._dirty) E.Compact();
        }
    };

    template <class T> static Entry MakeMember(T* obj, void (T::*fn)(Args...)) {
        static_assert(sizeof(fn) <= MethodSize, "member function pointer too large");
        Entry e;
        e.Target = obj;
        std::memcpy(e.Method, &fn, sizeof(fn));
        e.Invoke = [](void* target, const unsigned char* method, Args... a) {
            void (T::*f)(Args...);
            std::memcpy(&f, method, sizeof(f));
            (static_cast<T*>(target)->*f)(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            if (obj) {
                e.Owner = static_cast<const Object*>(obj)->Id();
                e.Tracked = true;
                e.OwnerType = &typeid(*static_cast<const Object*>(obj)); // the most derived type
            }
        }
        return e;
    }

    EventToken Insert(Entry&& e) {
        e.Token = ++_nextToken;
        _entries.push_back(std::move(e));
        return _entries.back().Token;
    }

    void MarkRemoved(size_t i) {
        _entries[i].Removed = ++_clock;
        _dirty = true;
        if (_raising == 0) Compact();
    }

    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.Removed != 0; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    uint64_t _clock = 0;
    EventToken _nextToken = 0;
    int _raising = 0;
    bool _dirty = false;
};

} // namespace engine
