/*
 * Copies the camera's forward direction onto its own transform late in the frame.
 */
#include "game/world/CaretakerInCamera.h"

#include "engine/scene/Transform.h"

namespace game {

void CaretakerInCamera::OnLateUpdate() {
    if (engine::Camera* camera = _camera.Get()) GetTransform().SetForward(camera->GetTransform().Forward());
}

} // namespace game
