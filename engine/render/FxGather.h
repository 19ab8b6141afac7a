#pragma once
// Turning the scene's effects (engine/fx: line renderers, trail renderers, particle systems, as
// listed by its FxRegistry) into the queue's overlay triangles: lines and trails become strips
// that face the camera, particles become camera-facing squares of their size. Needs no GL.
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"

namespace engine {

// Appends the effects of `scene` to `queue.Overlay`, seen from `queue.View` (nothing without a
// camera). `cameraRight` and `cameraUp` are the camera's world axes.
void GatherEffects(const Scene& scene, const Vector3& cameraRight, const Vector3& cameraUp, RenderQueue& queue);

} // namespace engine
