#include "engine/core/Object.h"

#include <vector>

namespace engine {

const std::vector<detail::ObjectSlot>* detail::g_objectSlots = nullptr;

namespace {
using Slot = detail::ObjectSlot;

// Function-local statics so objects made during static initialisation still find the table, and
// never destroyed, so objects owned by other statics (a clip library made before the first
// object) can still leave the table at exit, whatever the order of static destruction.
std::vector<Slot>& Slots() {
    static auto* slots = [] {
        auto* table = new std::vector<Slot>(1); // slot 0 stays empty: it is "none"
        detail::g_objectSlots = table;
        return table;
    }();
    return *slots;
}
std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}
uint32_t g_live = 0;

ObjectId Acquire(Object* self) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].Ptr = self;
    ++g_live;
    return {index, slots[index].Generation};
}
} // namespace

Object::Object() : _id(Acquire(this)) {}
Object::Object(const Object&) : _id(Acquire(this)) {}

Object::~Object() {
    auto& s = Slots()[_id.Index];
    s.Ptr = nullptr;
    ++s.Generation;
    FreeList().push_back(_id.Index);
    --g_live;
}

uint32_t Object::LiveCount() { return g_live; }

} // namespace engine
