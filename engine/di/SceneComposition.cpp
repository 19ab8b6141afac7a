#include "engine/di/SceneComposition.h"

namespace engine::di {

void ComposeScene(Scene&) {}
void InitializeScene(Scene&) {}

} // namespace engine::di
