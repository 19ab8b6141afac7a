#pragma once
#include "game/units/IHealth.h"

namespace game {

// A unit that sets mines off (the player's tank): a mine hurts it through its health.
class IMineridden {
public:
    virtual ~IMineridden() = default;
    virtual IHealth& Health() const = 0;
};

} // namespace game
