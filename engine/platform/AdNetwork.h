#pragma once
// AdNetwork: the stand-in ad-mediation SDK. One global instance, run by the frame loop as a
// global system in FramePhase::Input.
//
// Rules:
// - Every event is delivered from the frame loop, never inside the call that caused it; an
//   event caused while events are being delivered waits for the next frame. Latencies and ad
//   lengths are real seconds (the sum of Time::UnscaledDeltaTime seen by the network), so a
//   time scale of 0 while an ad covers the screen does not stall the ad.
// - Unit state changes with its events: a unit is ready from its Loaded event until a show
//   starts; a load while a unit is loading, ready or showing does nothing.
// - A rewarded ad raises RewardReceived before Hidden, and no reward when closed early.
// - Behaviour (fill, latency, failures, throws, length, early close, clicks) comes from the
//   AdProfile, decided by the network's own RandomStream so tests can seed ads alone.
// - Reset clears units, pending events, the overlay and every handler (scene-independent
//   subscribers must subscribe again).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdProfile.h"
#include "engine/platform/AdTypes.h"
#include "engine/scene/FrameSystem.h"

namespace engine::platform {

// A created banner as the UI draws it.
struct BannerView {
    BannerPosition Position = BannerPosition::BottomCenter;
    Color BackgroundColor{0, 0, 0, 0};
    bool Visible = false;
    bool Loaded = false;
};

class AdNetwork final : public IFrameSystem {
public:
    // Seconds after a failed banner load before the network tries again by itself.
    static constexpr float BannerRetrySeconds = 30.0f;

    static AdNetwork& Instance();

    AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Forgets everything (see the class comment) and adopts the profile. `simulateViewer`: the
    // network closes and clicks shown ads itself (headless, offscreen, tests).
    void Reset(const AdProfile& profile, uint64_t seed, bool simulateViewer = true);
    // Changes behaviour from now on and keeps every unit, event and handler (developer tools).
    void SetProfile(const AdProfile& profile) { _profile = profile; }
    const AdProfile& Profile() const { return _profile; }
    bool SimulatesViewer() const { return _simulateViewer; }

    // --- Start-up and consent. ---
    void SetSdkKey(const std::string& key);
    const std::string& SdkKey() const { return _sdkKey; }
    // Reports Initialized on a later frame, once per call (a reloaded scene calls it again).
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    Event<const SdkConfiguration&> Initialized;
    void SetHasUserConsent(bool consent);
    ConsentState Consent() const { return _consent; }
    // The developer window (drawn by the UI once it exists).
    void ShowMediationDebugger();
    void CloseMediationDebugger() { _debuggerShown = false; }
    bool IsMediationDebuggerShown() const { return _debuggerShown; }
    // Verbose: the network's trace goes to the log at info level instead of debug.
    void SetVerboseLogging(bool verbose) { _verbose = verbose; }
    bool IsVerboseLogging() const { return _verbose; }

    // --- Interstitial and rewarded units. `placement` is only logged. ---
    void LoadInterstitial(const std::string& unitId) { Load(AdFormat::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const {
        return IsReady(AdFormat::Interstitial, unitId);
    }
    void ShowInterstitial(const std::string& unitId, const std::string& placement = {}) {
        ShowFullScreen(AdFormat::Interstitial, unitId, placement);
    }
    FullScreenAdEvents InterstitialEvents;

    void LoadRewarded(const std::string& unitId) { Load(AdFormat::Rewarded, unitId); }
    bool IsRewardedReady(const std::string& unitId) const { return IsReady(AdFormat::Rewarded, unitId); }
    void ShowRewarded(const std::string& unitId, const std::string& placement = {}) {
        ShowFullScreen(AdFormat::Rewarded, unitId, placement);
    }
    FullScreenAdEvents RewardedEvents;

    // --- Banners. Creating one starts its load; a failed load is retried by the network. ---
    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unitId, const Color& color);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    // The player clicked the banner (the UI calls this); ignored unless it is loaded and visible.
    void ClickBanner(const std::string& unitId);
    // Null when no banner was created for the unit.
    const BannerView* Banner(const std::string& unitId) const;
    // Calls f(unitId, view) for every created banner, in unit-id order (the UI draws them).
    template <class F> void ForEachBanner(F&& f) const {
        for (const auto& [unitId, banner] : _banners)
            f(unitId, banner.View);
    }
    BannerEvents BannerAdEvents;

    AdOverlay& Overlay() { return _overlay; }
    const AdOverlay& Overlay() const { return _overlay; }

    // Real seconds the network has run since its last Reset.
    double Now() const { return _now; }
    size_t PendingEventCount() const { return _pending.size(); }

    uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
    void RunPhase(FramePhase phase) override;

private:
    friend class AdOverlay;
    enum class UnitState { NotLoaded, Loading, Ready, Showing };
    using UnitKey = std::pair<AdFormat, std::string>;
    struct BannerUnit {
        BannerView View;
        bool Loading = false;
    };

    FullScreenAdEvents& EventsOf(AdFormat format);
    UnitState StateOf(AdFormat format, const std::string& unitId) const;
    bool IsReady(AdFormat format, const std::string& unitId) const;
    void Load(AdFormat format, const std::string& unitId);
    void ShowFullScreen(AdFormat format, const std::string& unitId, const std::string& placement);
    void StartOverlay(AdFormat format, const std::string& unitId, float clickAt, float earlyCloseAt);
    void AdvanceOverlay(float delta);
    void CloseOverlay();
    void ClickOverlay();
    void LoadBanner(const std::string& unitId);
    void OnBannerLoaded(const std::string& unitId);
    // The error a load meets now, or Code 0 when it fills.
    AdError LoadOutcome();
    bool Roll(float rate) { return _random.NextFloat() < rate; }
    void Enqueue(double delay, std::function<void()> deliver);
    void DeliverDue();
    template <class... A> void Trace(std::string_view pattern, const A&... args) const;

    AdProfile _profile;
    RandomStream _random;
    bool _simulateViewer = true;
    std::string _sdkKey;
    bool _initializeCalled = false;
    bool _initialized = false;
    ConsentState _consent = ConsentState::Unknown;
    bool _debuggerShown = false;
    bool _verbose = false;
    std::map<UnitKey, UnitState> _units;
    std::map<std::string, BannerUnit> _banners;
    bool _fullScreenBusy = false; // from a show that starts until its Hidden or DisplayFailed
    AdOverlay _overlay;
    double _now = 0.0;
    uint64_t _nextSeq = 0;
    // Pending deliveries by (due time, order of scheduling).
    std::map<std::pair<double, uint64_t>, std::function<void()>> _pending;
};

} // namespace engine::platform
