#pragma once
// Ground: marks a collider's object as walkable ground (the air-strike rocket explodes on it).
// No fields, no behaviour.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class Ground : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Ground>&) {}
};

} // namespace game
