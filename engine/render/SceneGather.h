#pragma once
// Gathering a scene into a RenderQueue: the main camera's view, the first enabled directional
// light, and one instance per sub-mesh of every MeshRenderer that is enabled on an object active
// in the hierarchy, and the scene's effects as overlay triangles (FxGather.h). Needs no GL, so tests check what would be drawn without a context.
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

// Fills `queue` (cleared first) for drawing `scene` onto a screen of Screen's size.
void GatherScene(const Scene& scene, RenderQueue& queue);

} // namespace engine
