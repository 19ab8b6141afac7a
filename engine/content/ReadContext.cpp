#include "engine/content/ReadContext.h"

#include "engine/content/ContentError.h"

namespace engine {

void ReadContext::PushKey(std::string_view key) {
    _marks.push_back(_path.size());
    if (!_path.empty()) _path += '.';
    _path += key;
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
