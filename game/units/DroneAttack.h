#pragma once
// DroneAttack: a marker a drone's template may carry; it does nothing.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class DroneAttack : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DroneAttack>&) {}
};

} // namespace game
