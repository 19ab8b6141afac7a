#pragma once
// AdProfile: how the stand-in ad network behaves, chosen by `--ads PROFILE`.
//
// A profile is one of the named ones (fill, nofill, flaky, offline) or a JSON file whose fields
// override the `fill` profile: {"fillRate": 0.8, "loadLatency": 1.5, ...}. Rates are
// probabilities in [0, 1]; times are real seconds in [0, 3600]. Unknown fields are errors, so a
// typo in a test profile is caught instead of silently meaning "default". Early close and click
// are what the simulated viewer of headless and offscreen runs does; in a window the player
// closes and clicks.
#include <string>

namespace engine::platform {

struct AdProfile {
    std::string Name = "fill";
    float FillRate = 1.0f;           // chance that a load fills
    float LoadLatency = 0.5f;        // seconds from a load request to loaded / load-failed
    float DisplayFailureRate = 0.0f; // chance that a show fails to display
    float ThrowOnShowRate = 0.0f;    // chance that a show call throws AdShowError
    float AdLength = 5.0f;           // seconds a full-screen ad runs before it can be closed
    float EarlyCloseRate = 0.0f;     // chance that the viewer closes before the end (no reward)
    float ClickRate = 0.0f;          // chance that the viewer clicks an ad (also banners)
    bool Reachable = true;           // network reachability the device reports

    static AdProfile Fill();
    static AdProfile NoFill();
    static AdProfile Flaky();
    static AdProfile Offline();
};

struct AdProfileResult {
    AdProfile Profile;
    std::string Error; // one line naming the profile (and file and field); empty on success
    bool Ok() const { return Error.empty(); }
};

// A name is one of the named profiles; anything that ends in ".json" or contains a '/' is read
// as a file.
[[nodiscard]] AdProfileResult LoadAdProfile(const std::string& nameOrPath);
// Parses the text of a profile file; `source` names it in errors.
[[nodiscard]] AdProfileResult ParseAdProfile(const std::string& jsonText, const std::string& source);

} // namespace engine::platform
