#pragma once

namespace game {

// What a resource carried on a stack is.
enum class ResourceType { Token = 0 };

const char* ToString(ResourceType type);

} // namespace game
