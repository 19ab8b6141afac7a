/*
 * Drives the process-wide ad network frame by frame and turns its callbacks into text lines that
 * tests compare as whole sequences. Setup resets the clock, configures the network with a quick
 * profile and attaches it to the loop, and each later frame lets the network deliver what is due.
 * Tests switch to another profile, viewer mode or seed through Use, which starts both the network
 * and the recorder afresh. Because the network is a singleton, teardown detaches and resets it so
 * that nothing carries over into the next test.
 */
#pragma once
// AdNetworkFixture: the global ad network on a real frame loop (no scene) at 60 frames a
// second, with a recorder that writes every event the network raises as a short line:
// "init unknown", "rewarded.loaded", "interstitial.load-failed 204", "banner.clicked", ...
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/AdNetwork.h"

namespace engine::platform::test {

// Zero latency makes a load result due on the next frame, and a two-second ad runs out after 120
// frames, which keeps the tests short.
inline AdProfile Quiet() {
    AdProfile p = AdProfile::Fill();
    p.LoadLatency = 0.0f;
    p.AdLength = 2.0f;
    return p;
}

class AdNetworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Use(Quiet());
        _loop.AddSystem(&Net());
    }
    void TearDown() override {
        _loop.RemoveSystem(&Net());
        // The recorder's handlers capture this fixture, so the reset also has to drop them before
        // the fixture is destroyed.
        Net().Reset(AdProfile::Fill(), 1);
        Time::Reset();
    }

    static AdNetwork& Net() { return AdNetwork::Instance(); }

    // A fresh network on `profile` with the recorder subscribed.
    void Use(const AdProfile& profile, bool simulateViewer = true, uint64_t seed = 7) {
        // Reset comes before the subscriptions because it clears the old ones; a second Use in one
        // test would otherwise record each event twice.
        Net().Reset(profile, seed, simulateViewer);
        Net().SetSdkKey("test-key");
        Events.clear();
        Units.clear();
        Net().Initialized.Subscribe([this](const SdkConfiguration& c) {
            // Indexed by the numeric value of the consent state, so the order must match the enum,
            // and a further state needs a name here. Init lines go into Events only, so Events and
            // Units do not share indices.
            static const char* names[] = {"unknown", "granted", "denied"};
            Events.push_back(std::string("init ") + names[int(c.Consent)]);
        });
        Record(Net().InterstitialEvents, "interstitial.");
        Record(Net().RewardedEvents, "rewarded.");
        auto add = [this](const std::string& line, const std::string& unit) {
            Events.push_back(line);
            Units.push_back(unit);
        };
        Net().BannerAdEvents.Loaded.Subscribe([add](const std::string& u) { add("banner.loaded", u); });
        Net().BannerAdEvents.LoadFailed.Subscribe([add](const std::string& u, const AdError& e) {
            add("banner.load-failed " + std::to_string(e.Code), u);
        });
        Net().BannerAdEvents.Clicked.Subscribe([add](const std::string& u) { add("banner.clicked", u); });
    }

    void Frame() { _loop.RunFrame(1.0 / 60.0); }
    void RunSeconds(double seconds) {
        // Rounding keeps a product just below a whole number from losing a frame; 0.4 seconds
        // gives 24 frames.
        for (long i = 0, n = std::lround(seconds * 60.0); i < n; ++i)
            Frame();
    }

    std::vector<std::string> Events;
    std::vector<std::string> Units; // the unit id of every unit event, in order

private:
    void Record(FullScreenAdEvents& e, const std::string& prefix) {
        // Captured by value in each handler, since the handlers outlive this call and its local
        // variables.
        auto add = [this, prefix](const std::string& what, const std::string& unit) {
            Events.push_back(prefix + what);
            Units.push_back(unit);
        };
        e.Loaded.Subscribe([add](const std::string& u) { add("loaded", u); });
        e.LoadFailed.Subscribe([add](const std::string& u, const AdError& err) {
            add("load-failed " + std::to_string(err.Code), u);
        });
        e.Displayed.Subscribe([add](const std::string& u) { add("displayed", u); });
        e.DisplayFailed.Subscribe([add](const std::string& u, const AdError& err) {
            add("display-failed " + std::to_string(err.Code), u);
        });
        e.Clicked.Subscribe([add](const std::string& u) { add("clicked", u); });
        e.RewardReceived.Subscribe([add](const std::string& u, const AdReward&) { add("reward", u); });
        e.Hidden.Subscribe([add](const std::string& u) { add("hidden", u); });
    }

    FrameLoop _loop;
};

} // namespace engine::platform::test
