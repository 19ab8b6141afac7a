#pragma once
#include "engine/core/Event.h"

namespace game {

// An enemy tank body seen by the boss loot: Destroyed is the one event of its IDestroyable.
class IBoss {
public:
    virtual ~IBoss() = default;
    virtual engine::Event<>& Destroyed() = 0;
};

} // namespace game
