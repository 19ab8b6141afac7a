#pragma once
// One binding of the container: what is made (or given), under which contract types it is
// found, and how long it lives. Internal to engine/di; installers use BindingBuilder.
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine::di {

class Container;

namespace detail {

using Caster = void* (*)(void*);
using Maker = std::shared_ptr<void> (*)(Container&);

// Converts a pointer to the concrete U (as void*) into a pointer to its base C.
template <class U, class C> void* CastTo(void* p) {
    return static_cast<C*>(static_cast<U*>(p));
}
// Builds a new U with its Inject list (defined in Container.h).
template <class U> std::shared_ptr<void> MakeOf(Container& container);

enum class Lifetime { Single, Transient };

struct Contract {
    const std::type_info* Type;
    Caster Cast;
};

struct Binding {
    const std::type_info* Concrete = nullptr;
    std::vector<Contract> Contracts;
    Maker Make = nullptr;       // null for instances and for interfaces not yet bound To<>
    void* Instance = nullptr;   // the concrete object once made (single) or as given
    void* Dispatched = nullptr; // the object the dispatch lists call
    ObjectId EngineObject;      // for instances that are engine Objects: dispatch skips dead ones
    Lifetime Life = Lifetime::Single;
    bool HasInstance = false; // an instance binding (Instance null: an absent optional)
    bool Eager = false;
    bool Creating = false;
};

} // namespace detail
} // namespace engine::di
