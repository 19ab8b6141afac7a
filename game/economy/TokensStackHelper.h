#pragma once
#include <vector>

#include "engine/scene/Transform.h"

namespace game {

class Token;

// Builds the standing column of a token dispenser, and sends paid tokens home.
class TokensStackHelper {
public:
    // Seconds a paid token flies to the move point.
    static constexpr float PaidTokenFlight = 0.5f;

    // `count` silver tokens from the pool, taken (untakeable by touch), under `container`, the
    // first at its origin and each next one raised by the summed heights of those before it:
    // the first of the list is the bottom, the last the top.
    static std::vector<Token*> CreateStack(engine::Transform& container, int count);
    // Tokens a purchase spent (ITokensStack::Spend): each flies to `movePoint`'s position in
    // PaidTokenFlight seconds and then goes back to its pool; without a move point each goes back
    // at once, inside this call.
    static void PayAway(const std::vector<Token*>& tokens, const engine::SceneObject* movePoint);
};

} // namespace game
