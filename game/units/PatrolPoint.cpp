/*
 * Registers the point's Id with content loading, which accepts zero or more.
 */
#include "game/units/PatrolPoint.h"

namespace game {

void PatrolPoint::Reflect(engine::TypeBuilder<PatrolPoint>& t) {
    t.Field("Id", &PatrolPoint::Id, engine::AtLeast(0));
}

} // namespace game
