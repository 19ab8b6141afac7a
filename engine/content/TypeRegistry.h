#pragma once
// TypeRegistry: the component, asset and enum types content files may name, with their fields.
// The loader checks every file against it: an unknown type or field is an error naming the file
// and the JSON path.
//
// How to register a type (see TypeBuilder.h for declaring its fields):
//
//   // engine/physics/PhysicsTypes.h / .cpp — one function per module, called explicitly by the
//   // application and by tests (registration through static initialisers is not used: the
//   // linker drops unreferenced objects of static libraries).
//   void RegisterPhysicsTypes(engine::TypeRegistry& r) {
//       r.RegisterComponent<RigidBody>();             // JSON name "RigidBody" (namespaces dropped)
//       r.RegisterComponent<BoxCollider>();
//       r.RegisterEnum<ForceMode>({{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}});
//   }
//   void RegisterAudioTypes(engine::TypeRegistry& r) { r.RegisterAsset<AudioMixer>("AudioMixer"); }
//
// Components and assets must be default-constructible and declare a public
// `static void Reflect(engine::TypeBuilder<T>&)`. Registering a component also tells
// Instantiate how to point its Ref fields into a copied tree (ComponentTypeInfo::RemapRefs).
// Registering the same type twice is harmless; a name taken by another type is an error.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

struct RegisteredType {
    std::string Name;
    const std::type_info* Type = nullptr;
    const TypeFields* Fields = nullptr;
    // Components: a default-constructed instance and the info the scene attaches it with.
    std::unique_ptr<Component> (*CreateComponent)() = nullptr;
    const ComponentTypeInfo* ComponentInfo = nullptr;
    // Assets: a default-constructed instance.
    std::unique_ptr<Asset> (*CreateAsset)() = nullptr;
    // The address the field accessors take (a T*), from the base the object is held by.
    void* (*FieldsObject)(Object* object) = nullptr;
};

namespace content_detail {
template <class T> void RemapComponentRefs(Component& copy, const ObjectRemap& remap) {
    RemapFields(static_cast<T*>(&copy), FieldsOf<T>(), remap);
}
} // namespace content_detail

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // `name` defaults to the type's name without namespaces.
    template <class T> TypeRegistry& RegisterComponent(std::string name = {}) {
        static_assert(std::is_base_of_v<Component, T>, "RegisterComponent<T>: T must derive from engine::Component");
        static_assert(std::is_default_constructible_v<T>, "RegisterComponent<T>: T must be default-constructible");
        RegisteredType t = Describe<T>(std::move(name));
        ComponentTypeInfo& info = TypeInfoFor<T>();
        if (t.Fields->HasRefs()) info.RemapRefs = &content_detail::RemapComponentRefs<T>;
        t.ComponentInfo = &info;
        t.CreateComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        Add(std::move(t), _components);
        return *this;
    }

    template <class T> TypeRegistry& RegisterAsset(std::string name = {}) {
        static_assert(std::is_base_of_v<Asset, T>, "RegisterAsset<T>: T must derive from engine::Asset");
        static_assert(std::is_default_constructible_v<T>, "RegisterAsset<T>: T must be default-constructible");
        RegisteredType t = Describe<T>(std::move(name));
        t.CreateAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        Add(std::move(t), _assets);
        return *this;
    }

    // The names an enum's values have in content and records. Process-wide: records written
    // without a registry use the same names.
    template <class E> TypeRegistry& RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
        static_assert(std::is_enum_v<E>, "RegisterEnum<E>: E must be an enum");
        std::vector<std::pair<std::string, int64_t>> list;
        for (const auto& [n, v] : names) list.emplace_back(n, static_cast<int64_t>(v));
        content_detail::RegisterEnumNames(typeid(E), TypeNameOf<E>(), std::move(list));
        return *this;
    }

    const RegisteredType* FindComponent(std::string_view name) const;
    const RegisteredType* FindAsset(std::string_view name) const;
    // The registered component type a component was attached with (by its ComponentTypeInfo).
    const RegisteredType* ComponentTypeOf(const Component& component) const;
    // Registered names, sorted, for messages ("did you mean").
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> AssetNames() const;

private:
    using Table = std::unordered_map<std::string, RegisteredType>;
    template <class T> static RegisteredType Describe(std::string name) {
        RegisteredType t;
        t.FieldsObject = [](Object* o) -> void* { return static_cast<T*>(o); };
        t.Name = name.empty() ? content_detail::ShortTypeName(TypeNameOf<T>()) : std::move(name);
        t.Type = &typeid(T);
        t.Fields = &FieldsOf<T>();
        return t;
    }
    void Add(RegisteredType type, Table& table);

    Table _components;
    Table _assets;
    std::unordered_map<const ComponentTypeInfo*, const RegisteredType*> _byInfo;
};

} // namespace engine
