#pragma once
// Rotator: spins its own transform while enabled (the turbines' fans, the pop-ups' beams, the
// loading marks). Each frame it turns the transform in its own local axes by
// _axis * _speed * the frame's game-time delta, in degrees, so it stands still at time scale 0.
// Disabling the component stops it where it stands; owners switch it with SetEnabled.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class Rotator : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Rotator>& t);

protected:
    void OnUpdate() override;

private:
    engine::Vector3 _axis{0, 0, 0};
    float _speed = 0; // degrees per second per unit of axis
};

} // namespace game
