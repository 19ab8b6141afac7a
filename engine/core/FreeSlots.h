#pragma once
// The slot tables behind handles (routines, tasks, tweens): a freed slot is reused before the
// table grows, so steady-state churn allocates nothing.
#include <cstdint>
#include <vector>

namespace engine {

// A free slot's index, or the index of a new default-constructed slot appended to `slots`.
template <class Slots> uint32_t AcquireSlot(Slots& slots, std::vector<uint32_t>& free) {
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        return index;
    }
    slots.emplace_back();
    return uint32_t(slots.size() - 1);
}

} // namespace engine
