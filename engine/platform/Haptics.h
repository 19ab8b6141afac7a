#pragma once
// Haptics: the stand-in haptics plugin. Selection and success taps pass through one global
// switch (on until the game sets it); each tap that passes is counted, logged at debug level and,
// where a gamepad is connected and SDL's game-controller subsystem is running, played as a short
// rumble. Nothing here fails into the game: no gamepad or no SDL simply means no rumble.
#include <cstddef>

namespace engine::platform {

class Haptics {
public:
    static void SetHapticsEnabled(bool enabled);
    static bool IsHapticsEnabled();

    static void Selection();
    static void Success();

    // Taps that passed the switch since the last reset.
    static size_t SelectionCount();
    static size_t SuccessCount();
    // Switch on, counts 0.
    static void Reset();
};

} // namespace engine::platform
