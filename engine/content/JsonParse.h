#pragma once
// Internal to engine/content's .cpp files: how every JSON text the game reads (content files,
// saved records) is parsed. Nesting is limited before anything recurses into it, and a broken
// text is one short line naming the file and the JSON path where the parser stopped.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/content/JsonAccess.h"

namespace engine::content_detail {

// Far deeper than any authored file nests (under 20), far shallower than what would exhaust the
// stack of any code that walks a value recursively, sanitizer builds included.
inline constexpr size_t MaxJsonDepth = 256;

// Parses `text`; throws ContentError (`file`, the JSON path, the reason) when it is not JSON or
// nests deeper than MaxJsonDepth.
Json ParseJsonText(std::string_view text, const std::string& file);

} // namespace engine::content_detail
