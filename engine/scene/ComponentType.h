#pragma once
// Per-type information the scene needs to copy components (Instantiate) and to name them in
// messages. Filled automatically by SceneObject::AddComponent<T>; the content registry adds a
// reference-remapping function for types whose fields it knows.
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Injection.h"

namespace engine {

class Component;

// Maps objects of an instantiated source tree to their copies.
class ObjectRemap {
public:
    void Add(const Object* source, Object* copy) { _map[source->Id().Index] = {source->Id(), copy}; }
    // The copy of `source` when it was part of the copied tree, else `source` itself.
    Object* Map(Object* source) const {
        if (!source) return nullptr;
        auto it = _map.find(source->Id().Index);
        return it != _map.end() && it->second.first == source->Id() ? it->second.second : source;
    }

private:
    std::unordered_map<uint32_t, std::pair<ObjectId, Object*>> _map;
};

struct ComponentTypeInfo {
    std::string Name;
    // Copy-constructs the component (unattached); null when the type cannot be copied.
    std::unique_ptr<Component> (*Clone)(const Component&) = nullptr;
    // Points the copy's references into the copied tree; null when the type holds none we know.
    void (*RemapRefs)(Component& copy, const ObjectRemap& remap) = nullptr;
    // The type receives its dependencies through Construct and must be made with injection.
    bool NeedsInjection = false;
    // Calls Construct with parameters from the injector; set for types that declare one.
    void (*Construct)(Component& component, Injector& injector) = nullptr;
};

template <class T> ComponentTypeInfo& TypeInfoFor() {
    static ComponentTypeInfo info = [] {
        ComponentTypeInfo i;
        i.Name = TypeNameOf<T>();
        if constexpr (std::is_copy_constructible_v<T>)
            i.Clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        if constexpr (HasConstruct<T>) {
            i.NeedsInjection = true;
            i.Construct = &CallConstruct<T>;
        }
        return i;
    }();
    return info;
}

} // namespace engine
