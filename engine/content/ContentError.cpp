/*
 * Joins file, JSON path and reason into one message, leaving out an empty path with its separator.
 */
#include "engine/content/ContentError.h"

namespace engine {
namespace {
std::string Line(const std::string& file, const std::string& path, const std::string& reason) {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + reason;
}
} // namespace

// The base is initialised before the members, so Line reads both strings before they are moved
// from.
ContentError::ContentError(std::string file, std::string jsonPath, const std::string& reason)
    : std::runtime_error(Line(file, jsonPath, reason)), _file(std::move(file)), _jsonPath(std::move(jsonPath)), _reason(reason) {}

} // namespace engine
