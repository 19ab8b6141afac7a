/*
 * Keeps an object's own state and hands anything with wider consequences to its Scene: active-flag
 * changes go through RefreshActivation and new components through OnComponentAttached, in both
 * cases after the object's own fields are updated.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentError("layer must be in 0..31");
    _layer = layer;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const Transform* t = _transform.Parent(); t; t = t->Parent()) path = t->GetSceneObject().Name() + "/" + path;
    return path;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _scene->RefreshActivation(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, const ComponentTypeInfo* type) {
    if (!component) throw ArgumentNullError("component");
    if (component->_owner) throw InvalidOperationError("AddComponent: the component is already attached");
    if (_scene->IsTearingDown()) throw InvalidOperationError("AddComponent: the scene is being torn down");
    Component& c = *component;
    // Owner, type and list entry are set before the scene is told, so hooks it runs can find the
    // component. The reference stays valid because moving the pointer doesn't move the component.
    c._owner = this;
    if (type) c._typeInfo = type;
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(c);
    return c;
}

} // namespace engine
