#pragma once
// Instantiate: copies an object tree (a template held by the content store, or any scene object)
// into a scene. Synchronous: when it returns, wake and enable hooks of the copy's active objects
// have run (start hooks run at the beginning of the next frame).
//
// Components are copied with their copy constructors; references the content registry knows
// about are pointed into the copy when they pointed into the source tree. Components that need
// dependency injection must be made with InstantiateWithInjection (engine/di) instead: they
// fail at wake with a message saying so.
#include <functional>
#include <optional>

#include "engine/scene/Scene.h"

namespace engine {

struct InstantiateOptions {
    // The copy's world pose; when unset the root keeps the source's local pose under its parent.
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
    // Runs after the copy is built and before any of its hooks (injection uses this).
    std::function<void(SceneObject& root)> BeforeWake;
};

// Copies `source` under `parent` (a root of Scene::Active() when parent is null).
SceneObject& Instantiate(const SceneObject& source, Transform* parent = nullptr, const InstantiateOptions& options = {});
SceneObject& Instantiate(const SceneObject& source, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);
// The same into an explicit scene (parent null: a root of `scene`).
SceneObject& InstantiateInto(Scene& scene, const SceneObject& source, Transform* parent,
                             const InstantiateOptions& options);

// Typed convenience: instantiates the template's object and returns its component T.
template <class T> T* Instantiate(const T& templateComponent, Transform* parent = nullptr) {
    SceneObject& copy = Instantiate(templateComponent.GetSceneObject(), parent);
    return copy.template GetComponent<T>();
}

} // namespace engine
