/*
 * Gives the token and resource enums printable names, with a text ending in (?) for a value that
 * has no name.
 */
#include <iterator>

#include "game/economy/ResourceType.h"
#include "game/economy/TokenType.h"

namespace game {

const char* ToString(TokenType type) {
    // Indexed by the enum's number, so the order must follow TokenType's values.
    static constexpr const char* names[] = {"Silver", "Gold"};
    const int i = int(type);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "TokenType(?)";
}

const char* ToString(ResourceType type) {
    return type == ResourceType::Token ? "Token" : "ResourceType(?)";
}

} // namespace game
