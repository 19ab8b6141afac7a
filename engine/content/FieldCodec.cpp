/*
 * Turns JSON values into typed field values and back, and reports bad input through the
 * ReadContext, whose Fail does not return. A struct is read member by member: ReadMembers finds
 * each member's field in a TypeFields list and calls its Read, which ends in FieldCodec<T>::Read
 * for a leaf kind or in a helper here for enums, arrays, references and nested structs. The
 * context carries the JSON path for error messages and the current number range, so both must be
 * set before a value is read. Enum names sit in one process-wide table that must be filled before
 * an enum is read.
 */
#include "engine/content/FieldCodec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <typeindex>

#include "engine/content/JsonAccess.h"
#include "engine/content/ReadContext.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace engine {
namespace content_detail {
namespace {

struct EnumNames {
    // Already shortened by ShortTypeName; used in error messages.
    std::string TypeName;
    // Kept in registration order, which decides the first match in both directions and the order
    // of the "one of" list.
    std::vector<std::pair<std::string, int64_t>> Names;
};

// The table is a function-local static, so it is built on first use and a registration made during
// static initialization finds it ready.
std::map<std::type_index, EnumNames>& EnumTable() {
    static std::map<std::type_index, EnumNames> table;
    return table;
}

// As the file would write it: "2000000000", "0.5", "1e+39".
std::string NumberText(double d) {
    // Whole numbers below 1e15 fit int64_t with room to spare and print without a fraction or
    // exponent. Infinity and NaN fail this test, so they never reach the cast.
    if (std::floor(d) == d && std::abs(d) < 1e15) return std::to_string(int64_t(d));
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

void CheckRange(double d, ReadContext& ctx) {
    // A null range means the field has no limit beyond its type.
    if (const NumberRange* range = ctx.Range(); range && !range->Contains(d))
        ctx.Fail(NumberText(d) + " is out of range: it must be " + range->Describe());
}

double ReadNumber(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + KindName(j));
    const double d = j.get<double>();
    CheckRange(d, ctx);
    return d;
}

// A float field: a number the float holds (a larger one would read as infinity).
float ReadFloat(const Json& j, ReadContext& ctx) {
    const double d = ReadNumber(j, ctx);
    // Checked before the narrowing cast: 1e39 is a valid double, so ReadNumber lets it through,
    // but no float can hold it.
    if (std::abs(d) > double(std::numeric_limits<float>::max()))
        ctx.Fail(NumberText(d) + " is past the range of a float (about 3.4e+38)");
    return float(d);
}

// Accepts an integer in whatever form the parser stored it, then applies the field's own range.
// The bounds `lo` and `hi` are those of the destination type, so the int codec can narrow the
// result without loss.
int64_t ReadInteger(const Json& j, ReadContext& ctx, int64_t lo, int64_t hi) {
    if (!j.is_number()) ctx.Fail("expected an integer, got " + KindName(j));
    int64_t v = 0;
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A number written with a fraction or exponent counts as an integer when its value is
        // whole: 3.0 and 1e3 pass, 2.5 fails.
        if (std::floor(d) != d) ctx.Fail("expected an integer, got " + NumberText(d));
        if (d < double(lo) || d > double(hi)) ctx.Fail("integer " + NumberText(d) + " is out of range");
        v = int64_t(d);
    } else if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(hi)) {
        // This case must come before the signed read below: 18446744073709551615 taken as int64_t
        // would turn into -1 and pass the bounds check.
        ctx.Fail("integer " + std::to_string(j.get<uint64_t>()) + " is out of range");
    } else {
        v = j.get<int64_t>();
        if (v < lo || v > hi) ctx.Fail("integer " + std::to_string(v) + " is out of range");
    }
    CheckRange(double(v), ctx);
    return v;
}

// Reads [a, b, ...] of `minCount` to `maxCount` numbers.
void ReadFloats(const Json& j, ReadContext& ctx, float* out, size_t minCount, size_t maxCount, const char* shape) {
    // `out` must have room for `maxCount` floats in a row. A shorter array that is still allowed
    // leaves the remaining floats as the caller set them, which is how a colour without alpha
    // keeps 1.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        ctx.Fail(std::string("expected ") + shape + ", got " +
                 (j.is_array()
                      ? "an array of " + std::to_string(j.size()) + (j.size() == 1 ? " item" : " items")
                      : KindName(j)));
    for (size_t i = 0; i < j.size(); ++i) {
        // Puts the index on the path, so a bad item is reported at its own position rather than at
        // the array.
        PathScope scope(ctx, i);
        out[i] = ReadFloat(j[i], ctx);
    }
}

// The shortest decimal that reads back as the same float: 0.1f is written "0.1", not
// "0.10000000149011612".
Json FloatJson(float f) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // Json stores doubles, so the short text is parsed back as a double. Storing the float
    // directly would widen it and bring the extra digits back. The std::string supplies the
    // terminator strtod needs, which to_chars does not write.
    return Json(std::strtod(std::string(buf, r.ptr).c_str(), nullptr));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ParseHexColor(const std::string& s, ReadContext& ctx) {
    auto fail = [&] {
        ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + Excerpt(s) + "\"");
    };
    // The length test comes first, so an empty string fails before s[0] is looked at.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail();
    // Alpha starts at 1 and stays there for the six-digit form.
    float c[4] = {1, 1, 1, 1};
    // Each pass takes two digits after the '#': three passes for 7 characters, four for 9.
    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) fail();
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

} // namespace

std::string KindName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    default: return "an unsupported value";
    }
}

namespace {
// Edits (insert, delete, substitute) between two names, ignoring case.
size_t EditDistance(const std::string& a, const std::string& b) {
    // A single row replaces the full table: after pass i, row[j] is the distance between the first
    // i characters of `a` and the first j of `b`. Before any pass that is j insertions.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which the assignment to row[j - 1] has already
        // overwritten.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            // The casts matter: tolower is undefined for a negative char, as UTF-8 bytes are where
            // char is signed.
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}
} // namespace

std::string DidYouMean(const std::string& name, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    // One more than the largest distance accepted, because the tests below are strict. A 5-letter
    // name allows 2 edits, a 16-letter one 4. On a tie the earlier name wins.
    size_t bestDistance = std::max<size_t>(2, name.size() / 4) + 1;
    for (const std::string& k : known) {
        // The lengths' difference is the least the distance can be: a huge name costs nothing.
        if ((name.size() > k.size() ? name.size() - k.size() : k.size() - name.size()) >= bestDistance)
            continue;
        size_t d = EditDistance(name, k);
        if (d < bestDistance) {
            bestDistance = d;
            best = &k;
        }
    }
    return best ? " (did you mean \"" + *best + "\"?)" : std::string();
}

std::vector<std::string> FieldNames(const TypeFields& fields) {
    std::vector<std::string> names;
    for (const FieldInfo& f : fields.Fields) names.push_back(f.Name);
    return names;
}

std::string ShortTypeName(const std::string& demangled) {
    // Drop template arguments' namespaces too: keep the part after the last "::" outside <>.
    int depth = 0;
    size_t start = 0;
    // Colons inside <> are passed over: "game::Box<a::B>" gives "Box<a::B>". The bound i + 1 keeps
    // the look-ahead inside the string and lets an empty name through as empty.
    for (size_t i = 0; i + 1 < demangled.size(); ++i) {
        char c = demangled[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && demangled[i + 1] == ':') start = i + 2;
    }
    return demangled.substr(start);
}

size_t ArraySize(JsonIn value, ReadContext& ctx) {
    const Json& j = J(value);
    if (!j.is_array()) ctx.Fail("expected an array, got " + KindName(j));
    return j.size();
}

// The index is not checked here; callers stay below ArraySize, which also proves that the value is
// an array.
JsonIn ArrayItem(JsonIn value, size_t index) { return In(J(value)[index]); }
void PushIndex(ReadContext& ctx, size_t index) { ctx.PushIndex(index); }
void PopPath(ReadContext& ctx) { ctx.Pop(); }

// The returned handle points into the array's storage, and the next append may move it. Finish
// writing an item before appending another.
JsonOut AppendArrayItem(JsonOut array) {
    Json& j = J(array);
    if (!j.is_array()) j = Json::array();
    j.push_back(nullptr);
    return Out(j.back());
}

// Called before the items are appended, so that an empty vector is written as [] and not left
// null.
void MakeEmptyArray(JsonOut out) { J(out) = Json::array(); }
void WriteNull(JsonOut out) { J(out) = nullptr; }

void RegisterEnumNames(const std::type_info& type, std::string typeName, std::vector<std::pair<std::string, int64_t>> names) {
    // Registering a type again replaces its earlier names.
    EnumTable()[std::type_index(type)] = EnumNames{ShortTypeName(typeName), std::move(names)};
}

int64_t ReadEnum(JsonIn value, ReadContext& ctx, const std::type_info& type) {
    auto it = EnumTable().find(std::type_index(type));
    if (it == EnumTable().end())
        ctx.Fail("enum " + DemangledName(type) + " has no registered names (TypeRegistry::RegisterEnum)");
    const Json& j = J(value);
    if (!j.is_string()) ctx.Fail("expected a " + it->second.TypeName + " name, got " + KindName(j));
    const std::string& name = j.get_ref<const std::string&>();
    std::string known;
    // The match is exact, including case. The list of names is gathered along the way and is used
    // only if none matches.
    for (const auto& [n, v] : it->second.Names) {
        if (n == name) return v;
        known += (known.empty() ? "" : ", ") + n;
    }
    ctx.Fail("unknown " + it->second.TypeName + " value \"" + Excerpt(name) + "\" (one of: " + known + ")");
}

// When two names share a value, both can be read but the first registered is written. A value
// without a name, or an enum never registered, is written as its plain integer.
void WriteEnum(JsonOut out, const std::type_info& type, int64_t value) {
    auto it = EnumTable().find(std::type_index(type));
    if (it != EnumTable().end())
        for (const auto& [n, v] : it->second.Names)
            if (v == value) {
                J(out) = n;
                return;
            }
    J(out) = value;
}

// Only the pointer is kept, so the range must outlive its use. RangeScope hands the previous
// pointer back when it ends, which lets scopes nest.
const NumberRange* SwapRange(ReadContext& ctx, const NumberRange* range) {
    const NumberRange* previous = ctx.Range();
    ctx.SetRange(range);
    return previous;
}

void ReadReference(JsonIn value, ReadContext& ctx, RefRequest request) {
    // Tested before the resolver, so null is accepted even where references are not allowed. The
    // Ref codec has already cleared the field by then.
    if (J(value).is_null()) return;
    if (!ctx.References()) ctx.Fail("references are not allowed here");
    // The request's Assign refers to the field itself, so the field must stay at its address until
    // Assign has been called. The vector codec sizes its vector before reading items for this to
    // hold.
    ctx.References()->OnReference(value, ctx, std::move(request));
}

void ReadFields(void* object, const TypeFields& fields, JsonIn value, ReadContext& ctx) {
    ReadMembers(object, fields, J(value), ctx);
}

// Walks the members present in the JSON, not the declared fields: a field the JSON leaves out
// keeps its current value, so a partial object can override a few fields of one already filled.
void ReadMembers(void* object, const TypeFields& fields, const Json& j, ReadContext& ctx, std::string_view skip) {
    if (!j.is_object()) ctx.Fail("expected an object of " + fields.TypeName + " fields, got " + KindName(j));
    for (const auto& [key, member] : j.items()) {
        if (!skip.empty() && key == skip) continue;
        const FieldInfo* field = fields.Find(key);
        // Entered before the unknown-field check, so that failure also names the member in its
        // path.
        PathScope scope(ctx, key);
        if (!field) {
            if (ctx.Strict())
                ctx.Fail("unknown field \"" + Excerpt(key) + "\" of " + fields.TypeName +
                         DidYouMean(key, FieldNames(fields)));
            // Outside strict mode an unknown member is ignored.
            continue;
        }
        field->Read(object, In(member), ctx);
    }
}

void WriteFields(const void* object, const TypeFields& fields, JsonOut out) {
    Json& j = J(out);
    // Discards whatever the node held; fields then go in declaration order, including those still
    // at their defaults.
    j = Json::object();
    for (const FieldInfo& f : fields.Fields) {
        Json value;
        f.Write(object, Out(value));
        j[f.Name] = std::move(value);
    }
}

void RemapFields(void* object, const TypeFields& fields, const ObjectRemap& remap) {
    // Remap is empty for a field that holds no references, the same test HasRefs makes.
    for (const FieldInfo& f : fields.Fields)
        if (f.Remap) f.Remap(object, remap);
}

} // namespace content_detail

using namespace content_detail;

// The branch is chosen at compile time, and a type without one would compile to a Read that does
// nothing. A new leaf kind therefore needs a branch here, an instantiation below, and its entries
// in the header's IsLeafField and extern list.
template <class T> void FieldCodec<T>::Read(T& value, JsonIn in, ReadContext& ctx) {
    const Json& j = J(in);
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Fail("expected a boolean, got " + KindName(j));
        value = j.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        value = int(ReadInteger(j, ctx, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else if constexpr (std::is_same_v<T, int64_t>) {
        value = ReadInteger(j, ctx, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    } else if constexpr (std::is_same_v<T, float>) {
        value = ReadFloat(j, ctx);
    } else if constexpr (std::is_same_v<T, double>) {
        value = ReadNumber(j, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.Fail("expected a string, got " + KindName(j));
        value = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        // Relies on the components lying next to each other in memory, starting at x. They are
        // filled in place, so a failure at y leaves x already changed.
        ReadFloats(j, ctx, &value.x, 2, 2, "[x, y]");
    } else if constexpr (std::is_same_v<T, Vector3>) {
        ReadFloats(j, ctx, &value.x, 3, 3, "[x, y, z]");
    } else if constexpr (std::is_same_v<T, Vector4>) {
        ReadFloats(j, ctx, &value.x, 4, 4, "[x, y, z, w]");
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // The file holds angles, so they are read into a temporary and converted. A number range
        // on such a field applies to the degrees, not to the quaternion's components.
        Vector3 euler;
        ReadFloats(j, ctx, &euler.x, 3, 3, "Euler angles in degrees [x, y, z]");
        value = math::Euler(euler);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_string()) {
            value = ParseHexColor(j.get<std::string>(), ctx);
        } else {
            // Three numbers leave alpha at 1. The components are not clamped, so 2.0 stays 2.0
            // unless the field has a range.
            float c[4] = {1, 1, 1, 1};
            ReadFloats(j, ctx, c, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
            value = Color(c[0], c[1], c[2], c[3]);
        }
    }
}

template <class T> void FieldCodec<T>::Write(const T& value, JsonOut out) {
    Json& j = J(out);
    if constexpr (std::is_same_v<T, float>) {
        j = FloatJson(value);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
        j = Json::array();
        for (int i = 0; i < T::length(); ++i) j.push_back(FloatJson(value[i]));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // The angles are recovered from the rotation, so they can differ from those read while
        // meaning the same turn: 370 degrees may come back as 10.
        Vector3 e = math::EulerAngles(value);
        j = Json::array({FloatJson(e.x), FloatJson(e.y), FloatJson(e.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
        j = Json::array({FloatJson(value.R), FloatJson(value.G), FloatJson(value.B), FloatJson(value.A)});
    } else {
        // bool, int, int64_t, double and std::string, which the JSON library stores directly.
        j = value;
    }
}

// The bodies above are visible only here, so each type the header declares extern must be
// instantiated in this list or its users fail to link.
template struct FieldCodec<bool>;
template struct FieldCodec<int>;
template struct FieldCodec<int64_t>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;
template struct FieldCodec<std::string>;
template struct FieldCodec<Vector2>;
template struct FieldCodec<Vector3>;
template struct FieldCodec<Vector4>;
template struct FieldCodec<Quaternion>;
template struct FieldCodec<Color>;

std::string NumberRange::Describe() const {
    // An infinite bound stands for no bound on that side and is left out of the text.
    const bool low = Min > -std::numeric_limits<double>::infinity();
    const bool high = Max < std::numeric_limits<double>::infinity();
    if (low && high) return "from " + NumberText(Min) + " to " + NumberText(Max);
    if (high) return "at most " + NumberText(Max);
    return (AboveMin ? "above " : "at least ") + NumberText(Min);
}

// Exact, case-sensitive search. The pointer leads into Fields, so a later Add may invalidate it.
const FieldInfo* TypeFields::Find(std::string_view name) const {
    for (const FieldInfo& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

bool TypeFields::HasRefs() const {
    for (const FieldInfo& f : Fields)
        if (f.Remap) return true;
    return false;
}

void TypeFields::Add(FieldInfo field) {
    // Names must be unique: Find would return only the first of two, leaving the second unread,
    // and WriteFields would write both under one key. The check runs before the push, so a
    // rejected field leaves the list unchanged.
    if (Find(field.Name)) throw InvalidOperationError(TypeName + " declares the field \"" + field.Name + "\" twice");
    Fields.push_back(std::move(field));
}

} // namespace engine
