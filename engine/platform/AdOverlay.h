#pragma once
// AdOverlay: the full-screen ad the stand-in network is showing, as the UI draws it.
//
// One overlay exists (owned by the AdNetwork); it is showing from the frame its ad reports
// Displayed until it is closed. The countdown runs on real time. Closing before the countdown
// ends is an early close: a rewarded ad then grants no reward. With a simulated viewer
// (headless and offscreen runs) the network closes the overlay itself; in a window the player
// does, through Close(). Close and Click never raise events inside the call: the network
// delivers them from the frame loop.
#include <string>

#include "engine/platform/AdTypes.h"

namespace engine::platform {

class AdNetwork;

class AdOverlay {
public:
    bool IsShowing() const { return _showing; }
    const std::string& Unit() const { return _unit; }
    AdFormat Format() const { return _format; }
    // Real seconds until the ad has run its length (0 from then on).
    float SecondsLeft() const { return _elapsed >= _length ? 0.0f : _length - _elapsed; }
    float Length() const { return _length; }
    // True once the ad has run its whole length (a rewarded ad has granted its reward).
    bool IsComplete() const { return _complete; }

    // The player pressed the close button. Does nothing when no ad is showing.
    void Close();
    // The player clicked the ad. Does nothing when no ad is showing.
    void Click();

private:
    friend class AdNetwork;
    explicit AdOverlay(AdNetwork& network) : _network(&network) {}

    AdNetwork* _network;
    bool _showing = false;
    bool _complete = false;
    std::string _unit;
    AdFormat _format = AdFormat::Interstitial;
    float _length = 0.0f;
    float _elapsed = 0.0f;
    float _clickAt = -1.0f;      // simulated viewer: when it clicks, or -1
    float _earlyCloseAt = -1.0f; // simulated viewer: when it closes early, or -1
    bool _clicked = false;
};

} // namespace engine::platform
