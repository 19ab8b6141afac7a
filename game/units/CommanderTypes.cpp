/*
 * Registers the commander and its range line view as components in the given type registry.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/units/AttackZoneView.h"
#include "game/units/Commander.h"

namespace game {

void RegisterCommanderTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<Commander>();
    r.RegisterComponent<AttackZoneView>();
}

} // namespace game
