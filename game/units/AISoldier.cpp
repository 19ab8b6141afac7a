/*
 * Passes frame time and physics steps on to the soldier's parts, keeping no state of its own
 * between calls. The pursuit step receives the zone and the attack together, so whether to walk,
 * stand or attack is settled there.
 */
#include "game/units/AISoldier.h"

#include "game/units/RequiredPart.h"
#include "game/units/TargetPursuit.h"
#include "game/world/CaretakerInCamera.h"

namespace game {

void AISoldier::Reflect(engine::TypeBuilder<AISoldier>& t) {
    ReflectSoldier(t);
    t.Field("_attackZone", &AISoldier::_attackZone)
        .Field("_stoppingDistance", &AISoldier::_stoppingDistance, engine::AtLeast(0))
        .Field("_tokensHolder", &AISoldier::_tokensHolder)
        .Field("_soldierAttack", &AISoldier::_soldierAttack)
        .Field("_caretakerInCamera", &AISoldier::_caretakerInCamera);
}

game::AttackZone& AISoldier::Zone() const {
    return RequiredPart(_attackZone, *this, "AISoldier", "attack zone");
}

SoldierAttack& AISoldier::Attack() const {
    return RequiredPart(_soldierAttack, *this, "AISoldier", "soldier attack");
}

void AISoldier::Tick(float time) {
    Attack().Tick(time);
    // The caretaker is optional; a soldier without one just skips this tick.
    if (CaretakerInCamera* caretaker = _caretakerInCamera.Get()) caretaker->Tick(time);
}

void AISoldier::FixedTick() {
    // Following comes first, so the attack steps with the target chosen in this physics step and
    // not in the one before.
    FollowTarget();
    Attack().FixedTick();
}

void AISoldier::FollowTarget() {
    TargetPursuit::Step(GetTransform(), Zone(), _stoppingDistance, *this, Attack());
}

void AISoldier::OnDestroyed() {
    if (game::TokensHolder* holder = _tokensHolder.Get()) holder->Drop();
}

} // namespace game
