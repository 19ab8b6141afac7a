#pragma once

namespace game {

// The two sides. An attack zone's team says whom it looks for: the player's units search Enemy,
// the red army's search Player.
enum class TeamIndex { Player = 0, Enemy = 1 };

} // namespace game
