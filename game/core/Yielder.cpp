/*
 * Hands out references to wait objects held in function-local statics, so they are built on first
 * use and callers never own them.
 */
#include "game/core/Yielder.h"

#include <memory>

namespace game {
namespace {
// Node-based map: references handed out stay valid as the cache grows.
std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>>& TimeInterval() {
    static std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>> cache;
    return cache;
}
} // namespace

const engine::WaitForSeconds& Yielder::WaitForSeconds(float seconds) {
    auto& cache = TimeInterval();
    auto it = cache.find(seconds);
    // A first request for 0.5 adds an entry; later requests for 0.5 return that same object and
    // leave CachedCount unchanged.
    if (it == cache.end()) it = cache.emplace(seconds, std::make_unique<engine::WaitForSeconds>(seconds)).first;
    return *it->second;
}

const engine::WaitForFixedStep& Yielder::FixedUpdate() {
    static const engine::WaitForFixedStep fixedUpdate;
    return fixedUpdate;
}

size_t Yielder::CachedCount() { return TimeInterval().size(); }

} // namespace game
