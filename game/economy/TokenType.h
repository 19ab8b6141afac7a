#pragma once

namespace game {

// The kinds of token; each keys its own pool.
enum class TokenType { Silver = 0, Gold = 1 };

} // namespace game
