#pragma once
// ReadContext (internal to engine/content): where a read is in its file, for error messages, and
// who receives the references it meets. Each loader session or record read makes one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/FieldCodec.h"

namespace engine {

// Receives {"ref"}, {"template"} and {"asset"} values found while reading fields.
class ReferenceSink {
public:
    virtual ~ReferenceSink() = default;
    virtual void OnReference(JsonIn value, ReadContext& ctx, content_detail::RefRequest request) = 0;
};

class ReadContext {
public:
    ReadContext(std::string file, bool strict, ReferenceSink* references = nullptr)
        : _file(std::move(file)), _strict(strict), _references(references) {}

    const std::string& File() const { return _file; }
    // "objects[2].components[0].Mass"; empty at the top of the file.
    const std::string& Path() const { return _path; }
    // Unknown members are errors (content files) or ignored (records, for forward compatibility).
    bool Strict() const { return _strict; }
    ReferenceSink* References() const { return _references; }
    // The range the numbers being read must meet (see TypeBuilder::Field); null for none.
    const NumberRange* Range() const { return _range; }
    void SetRange(const NumberRange* range) { _range = range; }

    // A key longer than a message can quote is kept as its excerpt.
    void PushKey(std::string_view key);
    void PushIndex(size_t index);
    void Pop();
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    std::string _file;
    std::string _path;
    std::vector<size_t> _marks;
    bool _strict;
    ReferenceSink* _references;
    const NumberRange* _range = nullptr;
};

// Pushes one path segment for the life of the scope.
class PathScope {
public:
    PathScope(ReadContext& ctx, std::string_view key) : _ctx(ctx) { ctx.PushKey(key); }
    PathScope(ReadContext& ctx, size_t index) : _ctx(ctx) { ctx.PushIndex(index); }
    ~PathScope() { _ctx.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _ctx;
};

} // namespace engine
