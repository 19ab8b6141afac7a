/*
 * Finds the container of the scene a copy will land in and passes the copying on to it. Both
 * overloads end in the same container call, and a missing scene or container throws
 * InvalidOperationError before anything is copied.
 */
#include "engine/di/InstantiateWithInjection.h"

#include "engine/core/Errors.h"
#include "engine/di/Container.h"

namespace engine {

SceneObject& InstantiateWithInjection(const SceneObject& source, Transform* parent,
                                      InstantiateOptions options) {
    // The parent's scene wins even when another scene is active, so the copy is injected from the
    // bindings of the scene it joins.
    Scene* scene = parent ? &parent->GetSceneObject().GetScene() : Scene::Active();
    if (!scene) throw InvalidOperationError("InstantiateWithInjection: no active scene and no parent given");
    auto* container = scene->GetSystem<di::Container>();
    if (!container)
        throw InvalidOperationError("InstantiateWithInjection: scene '" + scene->Name() +
                                    "' has no container (compose it with engine::di::ComposeScene)");
    return container->InstantiateWithInjection(source, parent, std::move(options));
}

SceneObject& InstantiateWithInjection(const SceneObject& source, const Vector3& position,
                                      const Quaternion& rotation, Transform* parent) {
    InstantiateOptions options;
    options.Position = position;
    options.Rotation = rotation;
    return InstantiateWithInjection(source, parent, std::move(options));
}

} // namespace engine
