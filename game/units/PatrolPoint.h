#pragma once
// PatrolPoint: one place a drone hovers at around the tank. Its Id is its index in the route's
// list (the route checks so when it loads). IsFree is run-time only: a drone that claims the
// point clears it and sets it again when it leaves; the point itself never changes it.
#include <cstdint>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

class PatrolPoint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PatrolPoint>& t);

    int32_t Id = 0;
    bool IsFree = true;
};

} // namespace game
