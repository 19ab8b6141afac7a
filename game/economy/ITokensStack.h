#pragma once
#include "engine/core/Event.h"

namespace game {

// The commander's stack of carried tokens.
class ITokensStack {
public:
    virtual ~ITokensStack() = default;
    virtual int Count() const = 0;
    virtual void Spend(int count) = 0;
    virtual engine::Event<>& Added() = 0;
    virtual engine::Event<>& Spended() = 0;
};

} // namespace game
