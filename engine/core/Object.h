#pragma once
// Object: the base of everything the engine can hand out a handle to (scene objects, components,
// assets). Each live Object owns one slot of a global handle table; the slot's generation is
// bumped when the Object is freed, so handles taken earlier read as none afterwards and a reused
// slot never resurrects them.
//
// Copying an Object makes a new identity (a new slot); it never shares the source's handle.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* Ptr = nullptr;
    uint32_t Generation = 1;
};
// The handle table, made with the first Object and never freed; null before it. Read inline by
// every handle check (Ref<T> checks are on every hot path), written only by Object.
extern const std::vector<ObjectSlot>* g_objectSlots;
} // namespace detail

// A generation-checked name for an Object. Trivially copyable; index 0 is "none".
struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0;

    // The object while it lives, else nullptr.
    Object* Get() const {
        const std::vector<detail::ObjectSlot>* slots = detail::g_objectSlots;
        if (Index == 0 || !slots || Index >= slots->size()) return nullptr;
        const detail::ObjectSlot& s = (*slots)[Index];
        return s.Generation == Generation ? s.Ptr : nullptr;
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return _id; }

    // Number of slots currently held, for leak checks in tests.
    static uint32_t LiveCount();

private:
    ObjectId _id;
};

} // namespace engine
