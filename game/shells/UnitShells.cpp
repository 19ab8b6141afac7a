/*
 * Answers a start of movement by calling back one frame later.
 */
#include "game/shells/UnitShells.h"

#include "game/shells/NextFrameCallback.h"


namespace game {

void BlueArmyStarter::StartMovement(std::function<void()> started) { CallNextFrame(*this, std::move(started)).Forget(); }

} // namespace game
