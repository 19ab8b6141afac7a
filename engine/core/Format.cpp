/*
 * Builds message text and reads numbers out of text. FormatPositional assembles a message in one
 * pass from left to right, Excerpt makes outside text fit on one line, and both ParseNumber
 * overloads take a text whole or refuse it, writing the result only on success.
 */
#include "engine/core/Format.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {
bool ContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
} // namespace

std::string Excerpt(std::string_view text, size_t maxBytes) {
    size_t end = text.size();
    if (end > maxBytes) {
        end = maxBytes;
        // If the first byte cut off continues a UTF-8 character, back up to where that character
        // starts and drop it whole: with a limit of 40 and a two-byte character at 39 and 40, the
        // cut moves to 39.
        while (end > 0 && ContinuationByte(static_cast<unsigned char>(text[end])))
            --end;
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(end + 8);
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f)
            out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        else
            out += char(c);
    }
    if (end < text.size()) out += "\u2026";
    return out;
}

bool ParseNumber(std::string_view text, double& out) {
    // from_chars reads no hex in the general format and no leading '+' or spaces; it does read
    // "inf" and "nan", which mean nothing as a count, a duration or a speed.
    if (text.empty()) return false;
    // Requiring a digit or a point after the optional minus turns away "inf" and "-nan" before
    // from_chars sees them.
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() <= digits ||
        !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
        return false;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12abc"; ec catches values out of range, such as
    // "1e999".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool ParseNumber(std::string_view text, uint64_t& out) {
    // For an unsigned number from_chars takes digits only: no sign, no space.
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace engine

namespace engine::detail {

std::string FormatPositional(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + size_t(pattern[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    // The loop's own increment then steps past the brace. Inserted text is not
                    // scanned again, so an argument containing "{0}" appears literally.
                    i = close;
                    continue;
                }
            }
        }
        // Only this one character is kept before scanning resumes, so "{{0}" gives a brace
        // followed by argument 0.
        out += pattern[i];
    }
    return out;
}

} // namespace engine::detail
