#pragma once
// Positional formatting in the game's own message style: "Invalide id {0}" with {0}, {1}, ...
// Each argument is written with operator<<. A brace pair that names no argument is kept as is.
// Also the two ways text from outside (content, flags, scripts) enters or leaves a message: as a
// short excerpt, and as a number.
#include <cstdint>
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

// Text from outside as it may stand inside a one-line message: control characters escaped
// ("\n", "\x01"), and cut after about `maxBytes` bytes, at a character boundary, with "…".
std::string Excerpt(std::string_view text, size_t maxBytes = 40);

// A number as a person writes it, read the same way wherever the game takes one from text (flags,
// scripts): decimal only, with an optional sign ('-' only), fraction and exponent; no hex, no
// "inf" or "nan", no spaces; the whole text or nothing. The integer form takes digits only.
[[nodiscard]] bool ParseNumber(std::string_view text, double& out);
[[nodiscard]] bool ParseNumber(std::string_view text, uint64_t& out);

} // namespace engine
