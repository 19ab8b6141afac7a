/*
 * Builds the component and token kinds of owner and puts an owner into words. Both factories keep
 * a pointer to a type_info, which lasts until the program ends, so Describe() can name the type
 * even after the object is gone.
 */
#include "engine/loop/TaskOwner.h"

#include "engine/core/TypeName.h"
#include "engine/scene/SceneObject.h"

namespace engine {

TaskOwner TaskOwner::ForComponent(const Component& component) {
    TaskOwner o;
    o._kind = Kind::Component;
    o._component = component.Id();
    // Through a reference to a polymorphic class, typeid gives the most-derived type, so the name
    // is not just Component.
    o._type = &typeid(component);
    return o;
}

TaskOwner TaskOwner::ForToken(std::weak_ptr<void> token, const std::type_info& type) {
    TaskOwner o;
    o._kind = Kind::Token;
    o._token = std::move(token);
    o._type = &type;
    return o;
}

std::string TaskOwner::Describe() const {
    switch (_kind) {
    case Kind::Component: {
        std::string name = DemangledName(*_type);
        auto* c = static_cast<Component*>(_component.Get());
        if (c && c->IsAttached())
            name += " on '" + c->GetSceneObject().Path() + "'";
        else if (!c)
            name = "a destroyed " + name;
        return name;
    }
    case Kind::Token:
        return "a container-made " + DemangledName(*_type);
    case Kind::None:
        break;
    }
    return "no owner";
}

} // namespace engine
