/*
 * Tracks the JSON path of the value being read as one growing string; each push records the length
 * before it, so Pop cuts back exactly one segment and Fail can report the current place.
 */
#include "engine/content/ReadContext.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/core/Format.h"

namespace engine {

void ReadContext::PushKey(std::string_view key) {
    _marks.push_back(_path.size());
    if (!_path.empty()) _path += '.';
    // The unsigned cast keeps UTF-8 bytes from counting as control characters where char is
    // signed.
    const bool plain = key.size() <= 40 && std::none_of(key.begin(), key.end(), [](char c) {
                           return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                       });
    if (plain)
        _path += key;
    else
        _path += Excerpt(key);
}

void ReadContext::PushIndex(size_t index) {
    _marks.push_back(_path.size());
    _path += '[';
    _path += std::to_string(index);
    _path += ']';
}

void ReadContext::Pop() {
    _path.resize(_marks.back());
    _marks.pop_back();
}

void ReadContext::Fail(const std::string& reason) const { throw ContentError(_file, _path, reason); }

} // namespace engine
