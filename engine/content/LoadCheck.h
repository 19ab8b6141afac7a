#pragma once
// Where the load check (a TypeBuilder OnLoaded hook) running now was read from, so a check that
// fixes a value up can warn, or refuse with a ContentError, naming the file and JSON path.
// All empty outside a check.
#include <string>

namespace engine {

// The content file: "templates/units/Soldier.json".
const std::string& LoadCheckFile();
// The JSON path of the object being checked: "components[1]"; empty for an asset's top level.
const std::string& LoadCheckPath();
// "templates/units/Soldier.json: components[1]".
std::string LoadCheckLocation();

} // namespace engine
