#pragma once
// The folders of media beside the JSON content (audio clips, sprites) before the application
// names its content folder: <$IRONESCORT_CONTENT_DIR>/<name>, else content/<name>.
#include <string>

namespace engine {

std::string DefaultContentFolder(const std::string& name);

} // namespace engine
