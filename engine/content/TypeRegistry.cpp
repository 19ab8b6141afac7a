/*
 * Keeps the component and asset types in two separate tables, so one name may stand in both, and
 * looks them up by name. Registrations from the header's templates end in Add, which also indexes
 * components by their ComponentTypeInfo, so that a live component leads back to its entry. An
 * unknown key gives null.
 */
#include "engine/content/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace engine {
namespace {
std::vector<std::string> SortedNames(const std::unordered_map<std::string, RegisteredType>& table) {
    std::vector<std::string> names;
    for (const auto& [name, type] : table) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

void TypeRegistry::Add(RegisteredType type, Table& table) {
    auto it = table.find(type.Name);
    if (it != table.end()) {
        // The first entry stays as it is, so pointers already handed out to it remain good.
        if (*it->second.Type == *type.Type) return;
        throw InvalidOperationError("TypeRegistry: the name \"" + type.Name + "\" is taken by " +
                                    DemangledName(*it->second.Type) + "; register " + DemangledName(*type.Type) +
                                    " under another name");
    }
    std::string name = type.Name;
    // Elements of an unordered_map keep their address when it rehashes, so _byInfo may point at
    // them.
    const RegisteredType& stored = table.emplace(name, std::move(type)).first->second;
    if (stored.ComponentInfo) _byInfo[stored.ComponentInfo] = &stored;
}

const RegisteredType* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = _components.find(std::string(name));
    return it == _components.end() ? nullptr : &it->second;
}

const RegisteredType* TypeRegistry::FindAsset(std::string_view name) const {
    auto it = _assets.find(std::string(name));
    return it == _assets.end() ? nullptr : &it->second;
}

const RegisteredType* TypeRegistry::ComponentTypeOf(const Component& component) const {
    auto it = _byInfo.find(component.TypeInfo());
    return it == _byInfo.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() const { return SortedNames(_components); }
std::vector<std::string> TypeRegistry::AssetNames() const { return SortedNames(_assets); }

} // namespace engine
