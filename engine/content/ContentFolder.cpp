/*
 * Builds a media folder's path; a variable that is set but empty counts as unset.
 */
#include "engine/content/ContentFolder.h"

#include <cstdlib>

namespace engine {

std::string DefaultContentFolder(const std::string& name) {
    const char* env = std::getenv("IRONESCORT_CONTENT_DIR");
    return std::string(env && *env ? env : "content") + "/" + name;
}

} // namespace engine
