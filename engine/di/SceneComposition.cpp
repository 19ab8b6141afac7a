/*
 * Hands a scene to its container, which composing ensures exists and initialising only looks up,
 * doing nothing without one.
 */
#include "engine/di/SceneComposition.h"

#include "engine/di/Container.h"

namespace engine::di {

void ComposeScene(Scene& scene) {
    scene.EnsureSystem<Container>().Compose();
}

void InitializeScene(Scene& scene) {
    if (auto* container = scene.GetSystem<Container>()) container->Initialize();
}

} // namespace engine::di
