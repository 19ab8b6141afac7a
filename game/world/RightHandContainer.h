#pragma once
// RightHandContainer: a marker on a unit's right hand; no behaviour.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class RightHandContainer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RightHandContainer>&) {}
};

} // namespace game
