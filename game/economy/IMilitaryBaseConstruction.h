#pragma once
#include "engine/core/Event.h"

namespace game {

// A base building that the commander walks into: its zone's Entered and Exit, with no arguments.
// The military base relays them for the wait-checkpoint state; the commander upgrade station
// opens at the zone's Entered.
class IMilitaryBaseConstruction {
public:
    virtual ~IMilitaryBaseConstruction() = default;
    // Raised when the commander walks into the building's zone.
    virtual engine::Event<>& Entered() = 0;
    // Raised when he leaves it.
    virtual engine::Event<>& Exit() = 0;
};

} // namespace game
