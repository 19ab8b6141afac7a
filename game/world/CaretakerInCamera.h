#pragma once
// CaretakerInCamera: keeps a unit's or gate's labels and bars facing the way the main camera
// looks. It takes the main camera when it wakes and, after the frame's moves and tweens, turns
// its object to the camera's forward every frame; in a scene with no main camera it does nothing.
// Its owners tick it as one of their parts; that tick has nothing to do.
#include "engine/content/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/core/IUpdateLoop.h"

namespace game {

class CaretakerInCamera : public engine::Component, public IUpdateLoop {
public:
    static void Reflect(engine::TypeBuilder<CaretakerInCamera>&) {}
    void Tick(float) override {}

protected:
    void OnWake() override { _camera = engine::Camera::Main(); }
    void OnLateUpdate() override;

private:
    engine::Ref<engine::Camera> _camera;
};

} // namespace game
