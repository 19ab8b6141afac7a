#pragma once
// Ref<T>: a handle to an Object (or to an interface an Object implements) that may outlive it.
// It reads as the object until the object is freed (for scene objects and components: the
// end-of-frame destruction after engine::Destroy), then as none. Use it for everything you do not
// own. `->` on a none Ref throws NullReferenceError rather than touching freed memory.
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* p) {
        if (!p) return;
        _ptr = p;
        if constexpr (std::is_base_of_v<Object, U>) {
            _id = static_cast<const Object*>(p)->Id();
        } else {
            const Object* o = dynamic_cast<const Object*>(p);
            if (o) _id = o->Id();
            else _ptr = nullptr; // not an engine object: nothing could tell when it dies
        }
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _id.IsAlive() ? _ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReferenceError("Ref to a destroyed or unset object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { *this = Ref(); }

    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    // A Ref to U when the object is one, else none.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    T* _ptr = nullptr;
    ObjectId _id;
};

} // namespace engine
