/*
 * Turns the object a little each frame; multiplying by the frame's delta keeps the spin rate
 * independent of frame rate.
 */
#include "game/world/Rotator.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace game {

void Rotator::Reflect(engine::TypeBuilder<Rotator>& t) {
    t.Field("_axis", &Rotator::_axis).Field("_speed", &Rotator::_speed);
}

void Rotator::OnUpdate() {
    GetTransform().Rotate(_axis * _speed * engine::Time::DeltaTime(), engine::Space::Self);
}

} // namespace game
