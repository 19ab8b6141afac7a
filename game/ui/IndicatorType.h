#pragma once

namespace game {

// What a marker's arrow is asked for as: BOX while its object is on screen, ARROW while off it.
enum class IndicatorType { BOX = 0, ARROW = 1 };

} // namespace game
