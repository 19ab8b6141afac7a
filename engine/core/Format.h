#pragma once
// Positional formatting in the game's own message style: "Invalide id {0}" with {0}, {1}, ...
// Each argument is written with operator<<. A brace pair that names no argument is kept as is.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args);

template <class T> std::string ToText(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace detail

template <class... Args> std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatPositional(pattern, {detail::ToText(args)...});
}

} // namespace engine
