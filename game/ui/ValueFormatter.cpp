#include "game/ui/ValueFormatter.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace game {

namespace {

// (divisor, suffix) in ascending order.
const std::vector<std::pair<int32_t, std::string>> _digitsPostfixes{{1, ""}, {1000, "K"}, {1000000, "M"}};

// The "0.#" text of a single-precision value: its seven significant digits (what the value
// prints as) rounded to at most one decimal, ties away from zero, with no trailing zero.
std::string OneDecimal(float value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6).ptr;
    const std::string text(buffer, end); // [-]d.dddddde[+-]XX
    const bool negative = text.front() == '-';
    const size_t first = negative ? 1 : 0;
    int64_t digits = text[first] - '0';
    for (size_t i = first + 2; i < first + 8; ++i)
        digits = digits * 10 + (text[i] - '0');
    const int exponent = std::atoi(text.c_str() + first + 9);
    // The value is digits × 10^(exponent - 6); tenths are digits × 10^(exponent - 5).
    int64_t tenths = digits;
    if (exponent >= 5) {
        for (int i = 0; i < exponent - 5; ++i)
            tenths *= 10;
    } else if (5 - exponent > 18) {
        tenths = 0;
    } else {
        int64_t scale = 1;
        for (int i = 0; i < 5 - exponent; ++i)
            scale *= 10;
        tenths = digits / scale + (digits % scale * 2 >= scale ? 1 : 0);
    }
    std::string out;
    if (negative && tenths != 0) out.push_back('-');
    out.append(std::to_string(tenths / 10));
    if (tenths % 10 != 0) {
        out.push_back('.');
        out.push_back(char('0' + tenths % 10));
    }
    return out;
}

// The shortest text that reads back as the same single-precision value.
std::string Shortest(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

} // namespace

std::string ValueFormatter::Format(int value) {
    for (size_t i = 0; i + 1 < _digitsPostfixes.size(); ++i) {
        const auto& [divisor, suffix] = _digitsPostfixes[i];
        const auto& [nextDivisor, nextSuffix] = _digitsPostfixes[i + 1];
        if (value < nextDivisor) return OneDecimal(float(value) / float(divisor)) + suffix;
        if (i + 2 == _digitsPostfixes.size()) return Shortest(float(value) / float(nextDivisor)) + nextSuffix;
    }
    return "";
}

} // namespace game
