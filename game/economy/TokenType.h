#pragma once

namespace game {

// The kinds of token; each keys its own pool.
enum class TokenType { Silver = 0, Gold = 1 };

// The member's name ("Silver"), as the pool names its container and errors name the kind.
const char* ToString(TokenType type);

} // namespace game
