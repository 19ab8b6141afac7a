#pragma once
// ContentError: a content file that does not match the type registry, or cannot be read.
// what() is one line: "<file>: <json path>: <reason>", e.g.
//   "content/scenes/Main.json: objects[2].components[0].Mass: expected a number, got a string".
// File() and JsonPath() are kept apart for tests and tools.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, const std::string& reason);
    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Reason() const { return _reason; }

private:
    std::string _file;
    std::string _jsonPath;
    std::string _reason;
};

} // namespace engine
