/*
 * Answers a component's lookups through its owner and passes enable and destroy requests on to the
 * scene, which runs the hooks and frees the memory.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The owner, creation number and lifecycle flags keep their defaults, so a copy of a started
// component wakes and starts again once attached.
Component::Component(const Component& other) : Object(other), _typeInfo(other._typeInfo), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
Scene& Component::GetScene() const { return _owner->GetScene(); }
const std::string& Component::Name() const { return _owner->Name(); }

std::string Component::TypeName() const { return _typeInfo ? _typeInfo->Name : DemangledName(typeid(*this)); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_owner) _owner->GetScene().OnComponentEnabledChanged(*this);
}

bool Component::IsDestroyRequested() const { return _destroyRequested || (_owner && _owner->IsDestroyRequested()); }

bool Component::IsActiveAndEnabled() const {
    return _owner && _enabled && _enableCalled && _owner->ActiveInHierarchy();
}

void Destroy(Component* component) {
    // Without an owner there is no scene to queue the request in, so an unattached component is
    // left alone.
    if (!component || component->_destroyRequested || !component->_owner) return;
    component->_owner->GetScene().RequestDestroy(*component);
}

void Destroy(SceneObject* object) {
    if (!object || object->_destroyRequested) return;
    object->GetScene().RequestDestroy(*object);
}

void Destroy(SceneObject& object) { Destroy(&object); }

} // namespace engine
