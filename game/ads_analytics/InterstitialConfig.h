#pragma once
#include "engine/content/TypeBuilder.h"

namespace game {

// The interstitial cool-down, a record inside the advertising configuration.
struct InterstitialConfig {
    // Seconds of game time from one interstitial show to the earliest next one.
    float Delay = 30.0f;
    // Authored, not read by the game.
    float ShowAfterLevel = 1.0f;

    static void Reflect(engine::TypeBuilder<InterstitialConfig>& t) {
        t.Field("Delay", &InterstitialConfig::Delay)
            .Field("ShowAfterLevel", &InterstitialConfig::ShowAfterLevel);
    }
};

} // namespace game
