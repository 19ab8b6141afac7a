#pragma once
// Platform: the one place the application configures the platform stand-ins from its options,
// and shuts them down at quit.
//
// Configure resets every stand-in, reads the ads profile, seeds the ad network's own random
// stream from the run's seed, points both analytics clients at <data-dir>/analytics.jsonl,
// registers the ad network with the frame loop, and installs the quit handler. A bad ads
// profile is logged as one error line; the stand-ins then run on the `fill` profile so stepwise
// tools keep working, and ConfigurationError() tells the application to refuse to run.
// Shutdown flushes the event-report buffer and unregisters the ad network.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class FrameLoop;
}

namespace engine::platform {

struct PlatformSettings {
    std::string DataDir; // empty: analytics are not written
    std::string AdsProfile = "fill";
    uint64_t Seed = 1;
    bool Windowed = false;      // a player is present: ads wait for the close button, links launch
    FrameLoop* Loop = nullptr;  // the ad network runs here (not owned)
    std::function<void()> Quit; // Device::Quit forwards here
};

class Platform {
public:
    // The value the ad network's stream is seeded with, derived from the run's seed so that ad
    // decisions do not repeat the game's own random sequence.
    static uint64_t AdSeed(uint64_t seed) { return seed ^ 0xAD5EED00AD5EED00ull; }

    static void Configure(const PlatformSettings& settings);
    static void Shutdown();
    // The one-line error of the last Configure, or empty.
    static const std::string& ConfigurationError();
};

} // namespace engine::platform
