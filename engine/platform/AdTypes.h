#pragma once
// Value types of the stand-in ad network's surface: what its events carry.
#include <stdexcept>
#include <string>

#include "engine/core/Event.h"

namespace engine::platform {

enum class AdFormat { Interstitial, Rewarded, Banner };

// What the network knows about the user's consent when it reports initialisation.
enum class ConsentState { Unknown, Granted, Denied };

struct SdkConfiguration {
    ConsentState Consent = ConsentState::Unknown;
};

struct AdError {
    int Code = 0;
    std::string Message;
};

// Error codes the stand-in reports.
namespace AdErrorCode {
constexpr int NoFill = 204;
constexpr int NotInitialized = -1;
constexpr int NoNetwork = -1009;
constexpr int NotReady = -24;
constexpr int AnotherAdShowing = -23;
constexpr int DisplayFailed = -5;
} // namespace AdErrorCode

struct AdReward {
    std::string Label = "coins";
    int Amount = 1;
};

enum class BannerPosition { TopCenter, BottomCenter };

// Thrown by a show call when the profile says so; nothing else about the unit changes.
class AdShowError : public std::runtime_error {
public:
    explicit AdShowError(const std::string& unitId)
        : std::runtime_error("ad network: show of unit '" + unitId + "' threw") {}
};

// The events of one full-screen format. Every handler receives the unit id first. For the
// rewarded format RewardReceived always comes before Hidden of the same show, and never after
// an early close; the interstitial format never raises it.
struct FullScreenAdEvents {
    Event<const std::string&> Loaded;
    Event<const std::string&, const AdError&> LoadFailed;
    Event<const std::string&> Displayed;
    Event<const std::string&, const AdError&> DisplayFailed;
    Event<const std::string&> Clicked;
    Event<const std::string&, const AdReward&> RewardReceived;
    Event<const std::string&> Hidden;

    void Clear() {
        Loaded.Clear();
        LoadFailed.Clear();
        Displayed.Clear();
        DisplayFailed.Clear();
        Clicked.Clear();
        RewardReceived.Clear();
        Hidden.Clear();
    }
};

struct BannerEvents {
    Event<const std::string&> Loaded;
    Event<const std::string&, const AdError&> LoadFailed;
    Event<const std::string&> Clicked;

    void Clear() {
        Loaded.Clear();
        LoadFailed.Clear();
        Clicked.Clear();
    }
};

} // namespace engine::platform
