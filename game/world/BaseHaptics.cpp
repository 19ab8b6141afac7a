/*
 * Passes each tap request straight to the platform's selection haptic.
 */
#include "game/world/BaseHaptics.h"

#include "engine/platform/Haptics.h"

namespace game {

void BaseHaptics::Vibrate() {
    engine::platform::Haptics::Selection();
}

} // namespace game
