#pragma once
#include "engine/loop/Task.h"

namespace game {

// One awaitable step of the loading queue.
class ILoadingOperation {
public:
    virtual ~ILoadingOperation() = default;
    virtual engine::Task<> LoadAsync() = 0;
};

} // namespace game
