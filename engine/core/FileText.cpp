/*
 * Loads a regular file into a string, checking its kind and size before opening it.
 */
#include "engine/core/FileText.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::string ReadFileText(const std::string& path, std::uintmax_t maxBytes, std::string& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A status that could not be determined also ends here, as exists() is false for it.
    if (!fs::exists(status)) return "no such file";
    if (!fs::is_regular_file(status)) return "not a regular file";
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (size > maxBytes) {
        // Whole megabytes: 67108864 gives 64, while a limit below 1048576 gives 0 and is reported
        // in bytes.
        const std::uintmax_t mb = maxBytes >> 20;
        return "larger than " + (mb ? std::to_string(mb) + " MB" : std::to_string(maxBytes) + " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return {};
}

} // namespace engine
