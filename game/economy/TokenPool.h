#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/units/Pool.h"

namespace game {

class Token;

// The token pool's record of one kind: the container its copies are made under and the idle
// tokens, each listed once, first to be handed out first. A token handed out leaves the list and
// comes back to its end when it is handed back.
class TokenPool : public Pool {
public:
    using Pool::Pool;
    std::vector<engine::Ref<Token>> Tokens;
};

} // namespace game
