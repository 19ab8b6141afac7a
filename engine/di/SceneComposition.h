#pragma once
// Scene composition: the two points at which a scene loader hands a freshly built scene to the
// dependency-injection container.
//
//   Scene::CreationBatch batch(scene);
//   ... create every object and component of the scene ...
//   engine::di::ComposeScene(scene);     // still inside the batch: nothing has woken yet
//   // batch ends: wake and enable hooks run
//   engine::di::InitializeScene(scene);  // before the first frame's start hooks
//
// ComposeScene finds every Installer of the scene (inactive ones too) in scene order, runs their
// bindings, creates what is bound to be created at once (dispatch bindings included), calls
// Construct on every component of the scene (inactive ones too) and fills the dispatch lists.
// A missing or failing binding throws di::ResolutionError and stops the composition.
//
// InitializeScene runs the initialise dispatch list in binding order. A scene composed without
// installers still gets a container (so InstantiateWithInjection works in it).
namespace engine {
class Scene;
}

namespace engine::di {

void ComposeScene(Scene& scene);
void InitializeScene(Scene& scene);

} // namespace engine::di
