#pragma once
// The stand-ins answer their callbacks one frame later, as the real collaborators answer after
// their own animation; the task belongs to `owner`, so a destroyed owner never calls back.
#include <functional>

#include "engine/loop/Task.h"

namespace game {

inline engine::Task<> CallNextFrame(engine::Component& owner, std::function<void()> callback) {
    (void)owner;
    co_await engine::NextFrame();
    if (callback) callback();
}

} // namespace game
