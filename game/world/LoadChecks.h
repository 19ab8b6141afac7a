#pragma once
// The content checks of the segment parts: a part that cannot work as authored stops the content
// load with an error naming where it was read and which field is wrong.
#include <string>

#include "engine/scene/Component.h"

namespace game {

[[noreturn]] void FailLoadCheck(const engine::Component& part, const std::string& field, const std::string& reason);

} // namespace game
