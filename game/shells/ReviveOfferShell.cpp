/*
 * Answers the commander's death with a plain revive, but only while this component is enabled.
 * OnEnable and OnDisable pair the subscription, and each step is skipped when no commander is set.
 */
#include "game/shells/ReviveOfferShell.h"

#include "game/units/Commander.h"

namespace game {

void ReviveOffer::Reflect(engine::TypeBuilder<ReviveOffer>& t) { t.Field("_commander", &ReviveOffer::_commander); }

void ReviveOffer::OnEnable() {
    if (Commander* commander = _commander.Get()) commander->Killed().Add(this, &ReviveOffer::OnCommanderKilled);
}

void ReviveOffer::OnDisable() {
    if (Commander* commander = _commander.Get()) commander->Killed().Remove(this, &ReviveOffer::OnCommanderKilled);
}

void ReviveOffer::OnCommanderKilled() {
    if (Commander* commander = _commander.Get()) commander->NormalRevive();
}

} // namespace game
