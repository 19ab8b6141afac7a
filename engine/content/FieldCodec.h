#pragma once
// FieldCodec<T>: how one serialized field of type T is read from content JSON, written to a
// record, and pointed into a copied tree by Instantiate. The supported kinds are a closed set:
//
//   bool, int, int64_t, float, double, std::string      JSON booleans, numbers and strings
//   enums (registered with TypeRegistry::RegisterEnum)  a name: "Kinematic"
//   Vector2 / Vector3 / Vector4                         [x, y] / [x, y, z] / [x, y, z, w]
//   Quaternion                                          Euler degrees [x, y, z] (z, then x, then y)
//   Color                                               [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb[aa]"
//   Ref<T> to a scene object or component in the file  {"ref": "Path/To/Object"} or
//                                                       {"ref": "Path", "component": "Type"}
//   Ref<T> to a template's root (T a component type,   {"template": "units/Tank"} (optionally with
//      SceneObject or an interface)                     "component": "Type")
//   Ref<T> with T deriving from engine::Asset           {"asset": "tables/UpgradePrices"}
//   std::vector<any of these>                           a JSON array
//   plain structs with a static Reflect                 a JSON object of their fields
//
// null is accepted for any Ref (it stays none). The JSON-reading code of the leaf kinds lives in
// FieldCodec.cpp, so nlohmann-json never reaches a header; the templates here only forward to it
// through the opaque JsonIn / JsonOut handles.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class ReadContext;
template <class T> class TypeBuilder;
struct TypeFields;

// A JSON value being read; only the content library's .cpp files look inside.
class JsonIn {
public:
    explicit JsonIn(const void* node) : _node(node) {}
    const void* Node() const { return _node; }

private:
    const void* _node;
};

// A JSON value being written (starts as null).
class JsonOut {
public:
    explicit JsonOut(void* node) : _node(node) {}
    void* Node() const { return _node; }

private:
    void* _node;
};

// A plain struct (or component, or asset) that lists its fields: `static void Reflect(TypeBuilder<T>&)`.
template <class T>
concept Reflectable = std::is_class_v<T> && requires(TypeBuilder<T>& b) { T::Reflect(b); };

template <class T> const TypeFields& FieldsOf();

// What the numbers of one field may be beyond what their type holds: the field's meaning (a mass
// is at least 0, a cooldown above 0) or the bound of a count that drives a loop or an allocation.
// Given to TypeBuilder::Field; see there.
struct NumberRange {
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool AboveMin = false; // Min itself is out of range
    bool Contains(double v) const { return (AboveMin ? v > Min : v >= Min) && v <= Max; }
    // "at least 0", "above 0", "at most 1000", "from 1 to 1000".
    std::string Describe() const;
};
constexpr NumberRange AtLeast(double min) {
    return {min, std::numeric_limits<double>::infinity(), false};
}
constexpr NumberRange Above(double min) {
    return {min, std::numeric_limits<double>::infinity(), true};
}
constexpr NumberRange AtMost(double max) {
    return {-std::numeric_limits<double>::infinity(), max, false};
}
constexpr NumberRange Between(double min, double max) {
    return {min, max, false};
}

namespace content_detail {

// What a Ref field accepts; Assign stores the resolved object and returns false when it is not a T.
struct RefRequest {
    std::string (*TargetTypeName)() = nullptr;
    bool AssetOnly = false;
    std::function<bool(Object*)> Assign;
};

size_t ArraySize(JsonIn value, ReadContext& ctx); // throws ContentError when not an array
JsonIn ArrayItem(JsonIn value, size_t index);
void PushIndex(ReadContext& ctx, size_t index);
void PopPath(ReadContext& ctx);
JsonOut AppendArrayItem(JsonOut array); // turns `array` into an array on first use
void MakeEmptyArray(JsonOut out);
void WriteNull(JsonOut out);
int64_t ReadEnum(JsonIn value, ReadContext& ctx, const std::type_info& type);
void WriteEnum(JsonOut out, const std::type_info& type, int64_t value);
void RegisterEnumNames(const std::type_info& type, std::string typeName,
                       std::vector<std::pair<std::string, int64_t>> names);
void ReadReference(JsonIn value, ReadContext& ctx, RefRequest request);
void ReadFields(void* object, const TypeFields& fields, JsonIn value, ReadContext& ctx);
void WriteFields(const void* object, const TypeFields& fields, JsonOut out);
void RemapFields(void* object, const TypeFields& fields, const ObjectRemap& remap);
// Runs the OnLoaded hooks of `fields` on `object` with the load-check location set to `file` and
// `path` (restored afterwards, so a struct's checks may run inside another object's read).
void RunLoadChecks(void* object, const TypeFields& fields, const std::string& file, const std::string& path);
// RunLoadChecks for a plain struct just read at `ctx`.
void RunNestedLoadChecks(void* object, const TypeFields& fields, const ReadContext& ctx);
// "game::units::BlueArmyTank" -> "BlueArmyTank".
std::string ShortTypeName(const std::string& demangled);

// The range every number read at `ctx` must meet until the scope ends (null: none).
const NumberRange* SwapRange(ReadContext& ctx, const NumberRange* range);

class RangeScope {
public:
    RangeScope(ReadContext& ctx, const NumberRange& range) : _ctx(ctx), _previous(SwapRange(ctx, &range)) {}
    ~RangeScope() { SwapRange(_ctx, _previous); }
    RangeScope(const RangeScope&) = delete;
    RangeScope& operator=(const RangeScope&) = delete;

private:
    ReadContext& _ctx;
    const NumberRange* _previous;
};

class IndexScope {
public:
    IndexScope(ReadContext& ctx, size_t index) : _ctx(ctx) { PushIndex(ctx, index); }
    ~IndexScope() { PopPath(_ctx); }
    IndexScope(const IndexScope&) = delete;
    IndexScope& operator=(const IndexScope&) = delete;

private:
    ReadContext& _ctx;
};

} // namespace content_detail

// Leaf kinds: defined (explicitly instantiated) in FieldCodec.cpp for the closed set below.
template <class T> struct FieldCodec {
    static constexpr bool HasRefs = false;
    static void Read(T& value, JsonIn in, ReadContext& ctx);
    static void Write(const T& value, JsonOut out);
    static void Remap(T&, const ObjectRemap&) {}
};

template <class T>
inline constexpr bool IsLeafField =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>;

extern template struct FieldCodec<bool>;
extern template struct FieldCodec<int>;
extern template struct FieldCodec<int64_t>;
extern template struct FieldCodec<float>;
extern template struct FieldCodec<double>;
extern template struct FieldCodec<std::string>;
extern template struct FieldCodec<Vector2>;
extern template struct FieldCodec<Vector3>;
extern template struct FieldCodec<Vector4>;
extern template struct FieldCodec<Quaternion>;
extern template struct FieldCodec<Color>;

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr bool HasRefs = false;
    static void Read(E& value, JsonIn in, ReadContext& ctx) {
        value = static_cast<E>(content_detail::ReadEnum(in, ctx, typeid(E)));
    }
    static void Write(const E& value, JsonOut out) {
        content_detail::WriteEnum(out, typeid(E), static_cast<int64_t>(value));
    }
    static void Remap(E&, const ObjectRemap&) {}
};

template <class U> struct FieldCodec<Ref<U>> {
    static constexpr bool HasRefs = true;
    static void Read(Ref<U>& value, JsonIn in, ReadContext& ctx) {
        content_detail::RefRequest request;
        request.TargetTypeName = &TypeNameOf<U>;
        request.AssetOnly = std::is_base_of_v<Asset, U>;
        value = Ref<U>(); // null in the file, or an override replacing an earlier value
        request.Assign = [&value](Object* o) {
            U* u = dynamic_cast<U*>(o);
            if (!u) return false;
            value = Ref<U>(u);
            return true;
        };
        content_detail::ReadReference(in, ctx, std::move(request));
    }
    // References are not part of records; they are written as null.
    static void Write(const Ref<U>&, JsonOut out) { content_detail::WriteNull(out); }
    static void Remap(Ref<U>& value, const ObjectRemap& remap) {
        U* p = value.Get();
        if (!p) return;
        value = Ref<U>(dynamic_cast<U*>(remap.Map(dynamic_cast<Object*>(p))));
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static constexpr bool HasRefs = FieldCodec<E>::HasRefs;
    static void Read(std::vector<E>& value, JsonIn in, ReadContext& ctx) {
        size_t n = content_detail::ArraySize(in, ctx);
        value.clear();
        value.resize(n);
        for (size_t i = 0; i < n; ++i) {
            content_detail::IndexScope scope(ctx, i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(b, content_detail::ArrayItem(in, i), ctx);
                value[i] = b;
            } else {
                FieldCodec<E>::Read(value[i], content_detail::ArrayItem(in, i), ctx);
            }
        }
    }
    static void Write(const std::vector<E>& value, JsonOut out) {
        content_detail::MakeEmptyArray(out);
        for (size_t i = 0; i < value.size(); ++i) {
            const E item = value[i];
            FieldCodec<E>::Write(item, content_detail::AppendArrayItem(out));
        }
    }
    static void Remap(std::vector<E>& value, const ObjectRemap& remap) {
        if constexpr (!std::is_same_v<E, bool>)
            for (E& item : value) FieldCodec<E>::Remap(item, remap);
    }
};

template <class S>
    requires Reflectable<S>
struct FieldCodec<S> {
    static constexpr bool HasRefs = true; // decided per type at run time by RemapFields
    static void Read(S& value, JsonIn in, ReadContext& ctx) {
        content_detail::ReadFields(&value, FieldsOf<S>(), in, ctx);
        content_detail::RunNestedLoadChecks(&value, FieldsOf<S>(), ctx);
    }
    static void Write(const S& value, JsonOut out) { content_detail::WriteFields(&value, FieldsOf<S>(), out); }
    static void Remap(S& value, const ObjectRemap& remap) { content_detail::RemapFields(&value, FieldsOf<S>(), remap); }
};

template <class T> struct IsVectorField : std::false_type {};
template <class E> struct IsVectorField<std::vector<E>> : std::true_type {};
template <class T> struct IsRefField : std::false_type {};
template <class U> struct IsRefField<Ref<U>> : std::true_type {};

// True for every T a Field may have.
template <class T> constexpr bool IsSupportedField() {
    if constexpr (IsVectorField<T>::value) return IsSupportedField<typename T::value_type>();
    else return IsLeafField<T> || std::is_enum_v<T> || IsRefField<T>::value || Reflectable<T>;
}

} // namespace engine
