#pragma once
// TypeBuilder<T>: the list of a type's serialized fields, declared once next to the type.
// Components, assets, nested plain structs and records all declare their fields the same way:
//
//   // RigidBody.h
//   class RigidBody : public engine::Component {
//   public:
//       static void Reflect(engine::TypeBuilder<RigidBody>& t);
//   private:
//       void ValidateLoaded();
//       float _mass = 1;
//       bool _useGravity = true;
//       std::vector<engine::Ref<engine::SceneObject>> _ignored;
//   };
//
//   // RigidBody.cpp (a member, so private fields are reachable)
//   void RigidBody::Reflect(engine::TypeBuilder<RigidBody>& t) {
//       t.Base<Body>();                       // first: the base class's own Reflect fields
//       t.Field("Mass", &RigidBody::_mass)
//        .Field("UseGravity", &RigidBody::_useGravity)
//        .Field("Ignored", &RigidBody::_ignored)
//        .OnLoaded(&RigidBody::ValidateLoaded);   // editor-like checks, after the file is read
//   }
//
//   // The module's registration function, called by the application (no static initialisers):
//   void RegisterPhysicsTypes(engine::TypeRegistry& r) { r.RegisterComponent<RigidBody>(); }
//
// A plain struct used as a field (or as a record) does the same; its Reflect may be inline:
//   struct FloatSetting {
//       bool Enabled = false; float Value = 0;
//       static void Reflect(engine::TypeBuilder<FloatSetting>& t) {
//           t.Field("Enabled", &FloatSetting::Enabled).Field("Value", &FloatSetting::Value);
//       }
//   };
//
// Field names are the JSON member names; their order is the declaration order (records write
// in it). Defaults are whatever the type's constructor leaves: content omits what it keeps.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/FieldCodec.h"

namespace engine {

struct FieldInfo {
    std::string Name;
    std::function<void(void* object, JsonIn in, ReadContext& ctx)> Read;
    std::function<void(const void* object, JsonOut out)> Write;
    // Empty when the field can hold no references.
    std::function<void(void* object, const ObjectRemap& remap)> Remap;
};

// The fields of one type, in declaration order, and its load-time hooks (base class first).
struct TypeFields {
    std::string TypeName; // without namespaces, for messages
    std::vector<FieldInfo> Fields;
    std::vector<std::function<void(void* object)>> LoadedHooks;

    const FieldInfo* Find(std::string_view name) const;
    bool HasRefs() const;
    // Adds a field; a second field of the same name is a programming error (InvalidOperationError).
    void Add(FieldInfo field);
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeFields& fields) : _fields(fields) {}

    // A serialized field. `member` may belong to a base class of T.
    template <class V, class C> TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base of T");
        static_assert(IsSupportedField<V>(),
                      "Field: unsupported field type (see engine/content/FieldCodec.h for the kinds)");
        FieldInfo f;
        f.Name = std::move(name);
        f.Read = [member](void* o, JsonIn in, ReadContext& ctx) {
            FieldCodec<V>::Read(static_cast<T*>(o)->*member, in, ctx);
        };
        f.Write = [member](const void* o, JsonOut out) { FieldCodec<V>::Write(static_cast<const T*>(o)->*member, out); };
        if constexpr (FieldCodec<V>::HasRefs)
            f.Remap = [member](void* o, const ObjectRemap& remap) {
                FieldCodec<V>::Remap(static_cast<T*>(o)->*member, remap);
            };
        _fields.Add(std::move(f));
        return *this;
    }

    // A serialized number field whose values must lie in `range` (AtLeast(0), Above(0), AtMost(n),
    // Between(a, b)); a value outside is refused where it is read, naming the file and JSON path.
    // The range applies to every number within the field: a vector's components, a list's items,
    // the numbers of a nested struct (unless that struct's own field gives its own range).
    template <class V, class C> TypeBuilder& Field(std::string name, V C::*member, NumberRange range) {
        Field(std::move(name), member);
        FieldInfo& f = _fields.Fields.back();
        f.Read = [read = std::move(f.Read), range](void* o, JsonIn in, ReadContext& ctx) {
            content_detail::RangeScope scope(ctx, range);
            read(o, in, ctx);
        };
        return *this;
    }

    // Runs after the object's fields (and any overrides) are read and its file's references are
    // resolved: the checks an editor would apply (clamp, fix up, warn). On a plain struct read as a
    // field it runs as soon as the struct has been read, with LoadCheckLocation naming the struct:
    // its values and asset references are set then, its object references not yet.
    TypeBuilder& OnLoaded(void (T::*hook)()) {
        _fields.LoadedHooks.push_back([hook](void* o) { (static_cast<T*>(o)->*hook)(); });
        return *this;
    }

    // The fields and hooks B declares in its own Reflect; call first, so the base's fields come
    // first as they do in memory.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base class of T");
        const TypeFields& base = FieldsOf<B>();
        auto up = [](void* o) -> void* { return static_cast<B*>(static_cast<T*>(o)); };
        auto cup = [](const void* o) -> const void* { return static_cast<const B*>(static_cast<const T*>(o)); };
        for (const FieldInfo& bf : base.Fields) {
            FieldInfo f;
            f.Name = bf.Name;
            f.Read = [r = bf.Read, up](void* o, JsonIn in, ReadContext& ctx) { r(up(o), in, ctx); };
            f.Write = [w = bf.Write, cup](const void* o, JsonOut out) { w(cup(o), out); };
            if (bf.Remap)
                f.Remap = [m = bf.Remap, up](void* o, const ObjectRemap& remap) { m(up(o), remap); };
            _fields.Add(std::move(f));
        }
        for (const auto& hook : base.LoadedHooks) _fields.LoadedHooks.push_back([hook, up](void* o) { hook(up(o)); });
        return *this;
    }

private:
    TypeFields& _fields;
};

// The fields T declares, built once on first use from T::Reflect.
template <class T> const TypeFields& FieldsOf() {
    static_assert(Reflectable<T>, "FieldsOf<T>: T needs `static void Reflect(engine::TypeBuilder<T>&)`");
    static const TypeFields fields = [] {
        TypeFields f;
        f.TypeName = content_detail::ShortTypeName(TypeNameOf<T>());
        TypeBuilder<T> builder(f);
        T::Reflect(builder);
        return f;
    }();
    return fields;
}

} // namespace engine
