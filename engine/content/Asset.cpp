/*
 * Takes an asset's short name from its path; without a slash that is the whole path.
 */
#include "engine/content/Asset.h"

namespace engine {

std::string Asset::Name() const {
    size_t slash = _assetPath.rfind('/');
    return slash == std::string::npos ? _assetPath : _assetPath.substr(slash + 1);
}

} // namespace engine
