#pragma once
#include <vector>

#include "engine/scene/Transform.h"

namespace game {

class Token;

// Builds the standing column of a token dispenser.
class TokensStackHelper {
public:
    // `count` silver tokens from the pool, taken (untakeable by touch), under `container`, the
    // first at its origin and each next one raised by the summed heights of those before it:
    // the first of the list is the bottom, the last the top.
    static std::vector<Token*> CreateStack(engine::Transform& container, int count);
};

} // namespace game
