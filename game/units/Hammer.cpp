/*
 * Loads the driver reference on top of the token holder's fields, and poses the driver before the
 * transport's own wake runs.
 */
#include "game/units/Hammer.h"

#include "game/units/RequiredPart.h"
#include "game/units/SoldierAnimation.h"

namespace game {

void Hammer::Reflect(engine::TypeBuilder<Hammer>& t) {
    ReflectTokensHolder(t);
    t.Field("_soldierAnimation", &Hammer::_soldierAnimation);
}

void Hammer::OnWake() {
    RequiredPart(_soldierAnimation, *this, "Hammer", "_soldierAnimation").PlayDrive(true);
    Transport::OnWake();
}

} // namespace game
