#pragma once
#include <cstdint>
#include <string>

namespace game {

// The pop-ups the view factory can make (stored as a 32-bit integer).
enum class UIViewId : int32_t { RateUs = 0, GDPRP = 1 };

// The member's name ("GDPRP"), for messages.
std::string UIViewIdName(UIViewId id);

} // namespace game
