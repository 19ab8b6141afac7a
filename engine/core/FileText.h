#pragma once
// Reading a whole file the game was pointed at (content, a clip, a script, an ad profile): only a
// regular file, never a device, a pipe or a folder, which could be read or waited on for ever,
// and only up to a size its reader names, far above any real file and far below what takes
// gigabytes.
#include <cstdint>
#include <string>

namespace engine {

// The file's bytes in `out`, and "" on success; otherwise the reason in a few words ("no such
// file", "not a regular file", "larger than 64 MB", "cannot be read") and `out` untouched.
[[nodiscard]] std::string ReadFileText(const std::string& path, std::uintmax_t maxBytes, std::string& out);

} // namespace engine
