#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace game {

class IResource;
class Token;

// The commander's stack of carried tokens, as the squads, the upgraders and the shops see it.
class ITokensStack {
public:
    virtual ~ITokensStack() = default;
    // Tokens standing in the column plus those counted beyond it.
    virtual int Count() const = 0;
    // Raised once per Spend, however many tokens it took.
    virtual engine::Event<>& Spended() = 0;
    // Raised once per token that landed on the stack (stacked or counted), with the token.
    virtual engine::Event<IResource*>& Added() = 0;
    // Removes `count` tokens and returns at most 99 of them, untakeable, for the caller to fly
    // away and hand back (Token::BackToPool); the rest go back to the pool at once. Throws
    // ArgumentError, taking nothing, when `count` is negative or greater than Count.
    virtual std::vector<Token*> Spend(int count) = 0;
};

} // namespace game
