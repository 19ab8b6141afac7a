/*
 * Listens to the trigger's own commander events while enabled; the Trigger:: qualifier is needed
 * because the building's argument-free events hide them.
 */
#include "game/economy/MilitaryBaseZone.h"

namespace game {

void MilitaryBaseZone::OnEnable() {
    Trigger::Entered().Add(this, &MilitaryBaseZone::OnCommanderEntered);
    Trigger::Exit().Add(this, &MilitaryBaseZone::OnCommanderExit);
}

void MilitaryBaseZone::OnDisable() {
    Trigger::Entered().Remove(this, &MilitaryBaseZone::OnCommanderEntered);
    Trigger::Exit().Remove(this, &MilitaryBaseZone::OnCommanderExit);
}

} // namespace game
