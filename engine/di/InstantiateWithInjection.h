#pragma once
// InstantiateWithInjection: Instantiate (engine/scene/Instantiate.h) through the container of the
// scene the copy goes into. Every component of the copy, inactive ones included, gets its
// Construct call before any of them wakes; when it returns, wake and enable hooks of the copy's
// active objects have run. The scene must have been composed (engine::di::ComposeScene).
#include "engine/scene/Instantiate.h"

namespace engine {

// Copies `source` under `parent` (a root of Scene::Active() when parent is null).
SceneObject& InstantiateWithInjection(const SceneObject& source, Transform* parent = nullptr,
                                      InstantiateOptions options = {});
SceneObject& InstantiateWithInjection(const SceneObject& source, const Vector3& position,
                                      const Quaternion& rotation, Transform* parent = nullptr);

// Typed convenience: instantiates the template's object and returns its component T.
template <class T> T* InstantiateWithInjection(const T& templateComponent, Transform* parent = nullptr) {
    SceneObject& copy = InstantiateWithInjection(templateComponent.GetSceneObject(), parent);
    return copy.template GetComponent<T>();
}

} // namespace engine
