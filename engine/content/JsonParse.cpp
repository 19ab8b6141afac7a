#include "engine/content/JsonParse.h"

#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Format.h"

namespace engine::content_detail {
namespace {

// nlohmann's message without its "[json.exception.parse_error.101] " prefix, cut: its "last
// read" quotes the token, which may be the rest of the file.
std::string LibraryMessage(const std::string& what) {
    size_t end = what.find("] ");
    return Excerpt(end == std::string::npos ? what : what.substr(end + 2), 160);
}

// Builds the document as the library's own builder does, and keeps the path to the value being
// read, so a failure can say where it is. Refuses a container nested too deep before it opens.
class TrackingBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit TrackingBuilder(Json& root) : Base(root, false) {}

    bool null() { return Item() && Base::null(); }
    bool boolean(bool v) { return Item() && Base::boolean(v); }
    bool number_integer(number_integer_t v) { return Item() && Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Item() && Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Item() && Base::number_float(v, s); }
    bool string(string_t& v) { return Item() && Base::string(v); }
    bool binary(binary_t& v) { return Item() && Base::binary(v); }
    bool start_object(std::size_t n) { return Open(false) && Base::start_object(n); }
    bool start_array(std::size_t n) { return Open(true) && Base::start_array(n); }
    bool key(string_t& k) {
        _steps.back().Key = k;
        _steps.back().Index = 0;
        return Base::key(k);
    }
    bool end_object() {
        _steps.pop_back();
        return Base::end_object();
    }
    bool end_array() {
        _steps.pop_back();
        return Base::end_array();
    }
    template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& e) {
        _error = "invalid JSON: " + LibraryMessage(e.what());
        return false;
    }

    const std::string& Error() const { return _error; }
    // "objects[2].components[0].Mass", cut when it is long.
    std::string Path() const {
        std::string path;
        for (const Step& s : _steps) {
            if (path.size() > 120) return Excerpt(path, 120);
            if (s.Index == NoItem) break; // nothing read inside it yet
            if (s.InArray) {
                path += "[" + std::to_string(s.Index) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += Excerpt(s.Key);
            }
        }
        return path;
    }

private:
    static constexpr size_t NoItem = size_t(-1);
    struct Step {
        bool InArray;
        size_t Index = NoItem; // the array item being read; for an object, 0 once a member is
        std::string Key;       // the object member being read
    };

    bool Item() {
        if (!_steps.empty() && _steps.back().InArray) ++_steps.back().Index;
        return true;
    }
    bool Open(bool array) {
        Item();
        if (_steps.size() >= MaxJsonDepth) {
            _error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
            return false;
        }
        _steps.push_back({array, NoItem, {}});
        return true;
    }

    std::vector<Step> _steps;
    std::string _error;
};

} // namespace

Json ParseJsonText(std::string_view text, const std::string& file) {
    Json root;
    TrackingBuilder builder(root);
    try {
        if (Json::sax_parse(text, &builder)) return root;
    } catch (const Json::exception& e) {
        // The builder throws only for sizes no text can reach; kept as a line all the same.
        throw ContentError(file, builder.Path(), "invalid JSON: " + LibraryMessage(e.what()));
    }
    throw ContentError(file, builder.Path(), builder.Error());
}

} // namespace engine::content_detail
