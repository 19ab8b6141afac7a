#pragma once
// CameraTarget: a follow target for what is not a unit (the air-strike rocket): always alive, at
// its own object's place.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "game/world/ICamera.h"

namespace game {

class CameraTarget : public engine::Component, public ICameraTarget {
public:
    static void Reflect(engine::TypeBuilder<CameraTarget>&) {}
    bool IsAlive() const override { return true; }
    engine::Transform& CameraTargetTransform() override { return GetTransform(); }
};

} // namespace game
