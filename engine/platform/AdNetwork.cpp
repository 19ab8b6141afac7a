/*
 * Simulates an ad network inside the engine: loads, shows, clicks and rewards are decided by
 * seeded random draws against a profile. Requests change state at once but report later, through
 * callbacks queued in _pending by due time and order of request. RunPhase drives it once per Input
 * phase: it advances the clock, then the full-screen overlay, then delivers what is due. One
 * full-screen ad can hold the screen at a time, tracked by _fullScreenBusy and the unit's state,
 * while banners have their own table and retry failed loads. Reset comes first, since it sets the
 * profile and seed and also clears the event handlers.
 */
#include "engine/platform/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace engine::platform {
namespace {

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    }
    return "?";
}

} // namespace

template <class... A> void AdNetwork::Trace(std::string_view pattern, const A&... args) const {
    if (_verbose) {
        Log::Info(pattern, args...);
    } else {
        Log::Debug(pattern, args...);
    }
}

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

AdNetwork::AdNetwork() : _overlay(*this) {
}

// Handlers are cleared along with the state, so subscribers must register again afterwards.
// Pending callbacks are dropped too, which keeps loads and retries of the previous run from
// reaching the new one.
void AdNetwork::Reset(const AdProfile& profile, uint64_t seed, bool simulateViewer) {
    _profile = profile;
    _random.Seed(seed);
    _simulateViewer = simulateViewer;
    _sdkKey.clear();
    _initializeCalled = _initialized = false;
    _consent = ConsentState::Unknown;
    _debuggerShown = _verbose = false;
    _units.clear();
    _banners.clear();
    _fullScreenBusy = false;
    _overlay = AdOverlay(*this);
    _now = 0.0;
    _nextSeq = 0;
    _pending.clear();
    Initialized.Clear();
    InterstitialEvents.Clear();
    RewardedEvents.Clear();
    BannerAdEvents.Clear();
}

// --- Start-up and consent. ---

void AdNetwork::SetSdkKey(const std::string& key) {
    _sdkKey = key;
    Trace("ad network: SDK key set");
}

void AdNetwork::Initialize() {
    if (_sdkKey.empty()) Log::Warning("ad network: initialised without an SDK key");
    // Set at once, while _initialized waits for the callback, so a load requested right after this
    // call already counts as initialised in LoadOutcome.
    _initializeCalled = true;
    Trace("ad network: initialising (profile '{0}')", _profile.Name);
    Enqueue(0.0, [this] {
        _initialized = true;
        Trace("ad network: initialised");
        // Consent is read at delivery, so a choice made after Initialize but before the callback
        // runs is still reported.
        Initialized.Raise(SdkConfiguration{_consent});
    });
}

void AdNetwork::SetHasUserConsent(bool consent) {
    _consent = consent ? ConsentState::Granted : ConsentState::Denied;
    Trace("ad network: user consent {0}", consent ? "granted" : "denied");
}

void AdNetwork::ShowMediationDebugger() {
    _debuggerShown = true;
    Log::Info("ad network: mediation debugger opened (profile '{0}', key '{1}')", _profile.Name, _sdkKey);
}

// --- Full-screen units. ---

FullScreenAdEvents& AdNetwork::EventsOf(AdFormat format) {
    // Any format other than Rewarded gets the interstitial events; banners do not come through
    // here and raise BannerAdEvents themselves.
    return format == AdFormat::Rewarded ? RewardedEvents : InterstitialEvents;
}

AdNetwork::UnitState AdNetwork::StateOf(AdFormat format, const std::string& unitId) const {
    auto it = _units.find({format, unitId});
    return it == _units.end() ? UnitState::NotLoaded : it->second;
}

bool AdNetwork::IsReady(AdFormat format, const std::string& unitId) const {
    return StateOf(format, unitId) == UnitState::Ready;
}

AdError AdNetwork::LoadOutcome() {
    // Draw even when the outcome is already fixed, so one profile setting does not shift every
    // later decision of a seeded run.
    bool fills = Roll(_profile.FillRate);
    // The order ranks the causes: a missing Initialize hides an unreachable network, which in turn
    // hides a lack of fill.
    if (!_initializeCalled) return {AdErrorCode::NotInitialized, "the ad network is not initialised"};
    if (!_profile.Reachable) return {AdErrorCode::NoNetwork, "no network connection"};
    if (!fills) return {AdErrorCode::NoFill, "no fill"};
    return {};
}

void AdNetwork::Load(AdFormat format, const std::string& unitId) {
    // The lookup creates the entry on first use, value-initialised, so NotLoaded has to be the
    // zero value of UnitState for a first load to go through.
    UnitState& state = _units[{format, unitId}];
    if (state != UnitState::NotLoaded) {
        Trace("ad network: {0} '{1}' load ignored (already loading, ready or showing)", FormatName(format),
              unitId);
        return;
    }
    state = UnitState::Loading;
    // The result is fixed at the request and only its delivery waits for LoadLatency, so calling
    // Initialize in the meantime does not rescue a load that was asked for too early.
    AdError outcome = LoadOutcome();
    Trace("ad network: {0} '{1}' loading", FormatName(format), unitId);
    Enqueue(_profile.LoadLatency, [this, format, unitId, outcome] {
        bool filled = outcome.Code == 0;
        // The state is settled before the event is raised, so a LoadFailed handler can call Load
        // again straight away and a Loaded handler can show the ad.
        _units[{format, unitId}] = filled ? UnitState::Ready : UnitState::NotLoaded;
        if (filled) {
            Trace("ad network: {0} '{1}' loaded", FormatName(format), unitId);
            EventsOf(format).Loaded.Raise(unitId);
        } else {
            Trace("ad network: {0} '{1}' failed to load: {2}", FormatName(format), unitId, outcome.Message);
            EventsOf(format).LoadFailed.Raise(unitId, outcome);
        }
    });
}

void AdNetwork::ShowFullScreen(AdFormat format, const std::string& unitId, const std::string& placement) {
    Trace("ad network: {0} '{1}' show at '{2}'", FormatName(format), unitId, placement);
    // Thrown before any state changes: the unit stays ready and the screen stays free, and no
    // event follows.
    if (Roll(_profile.ThrowOnShowRate)) throw AdShowError(unitId);
    // `started`: the show had taken the unit and the screen, which the failure gives back.
    auto failDisplay = [this, format, unitId](AdError error, bool started) {
        Enqueue(0.0, [this, format, unitId, error, started] {
            if (started) {
                _units[{format, unitId}] = UnitState::NotLoaded;
                _fullScreenBusy = false;
            }
            Trace("ad network: {0} '{1}' failed to display: {2}", FormatName(format), unitId, error.Message);
            EventsOf(format).DisplayFailed.Raise(unitId, error);
        });
    };
    // These two refusals pass started as false, because the screen or the unit may belong to an ad
    // that is still running and must not be released by this failure.
    if (_fullScreenBusy) return failDisplay({AdErrorCode::AnotherAdShowing, "another ad is showing"}, false);
    if (!IsReady(format, unitId)) return failDisplay({AdErrorCode::NotReady, "the ad is not ready"}, false);

    // Taken now and not when the overlay starts, so a second show in the same frame is refused as
    // AnotherAdShowing.
    _units[{format, unitId}] = UnitState::Showing;
    _fullScreenBusy = true;
    const float length = _profile.AdLength;
    bool displayFails = Roll(_profile.DisplayFailureRate);
    // Times are in seconds into the ad, with -1 for no such event. With an AdLength of 30, a click
    // falls between 0 and 24 and an early close between 3 and 27, so an early close comes before
    // the end.
    float clickAt = Roll(_profile.ClickRate) ? _random.Range(0.0f, length * 0.8f) : -1.0f;
    float earlyCloseAt = Roll(_profile.EarlyCloseRate) ? _random.Range(0.1f, 0.9f) * length : -1.0f;
    if (displayFails) return failDisplay({AdErrorCode::DisplayFailed, "display failed"}, true);
    // The overlay starts during delivery, which follows AdvanceOverlay in RunPhase, so its elapsed
    // time begins to count on the next frame.
    Enqueue(0.0, [this, format, unitId, clickAt, earlyCloseAt] {
        StartOverlay(format, unitId, clickAt, earlyCloseAt);
        Trace("ad network: {0} '{1}' displayed", FormatName(format), unitId);
        EventsOf(format).Displayed.Raise(unitId);
    });
}

// --- The overlay. ---

void AdNetwork::StartOverlay(AdFormat format, const std::string& unitId, float clickAt, float earlyCloseAt) {
    _overlay._showing = true;
    _overlay._complete = false;
    _overlay._clicked = false;
    _overlay._unit = unitId;
    _overlay._format = format;
    _overlay._length = _profile.AdLength;
    _overlay._elapsed = 0.0f;
    // Without a simulated viewer the drawn times are discarded here, after the draws were made,
    // and the overlay waits for calls to Click and Close.
    _overlay._clickAt = _simulateViewer ? clickAt : -1.0f;
    _overlay._earlyCloseAt = _simulateViewer ? earlyCloseAt : -1.0f;
}

void AdNetwork::AdvanceOverlay(float delta) {
    AdOverlay& o = _overlay;
    if (!o._showing) return;
    o._elapsed += delta;
    // Checked before either close, because ClickOverlay ignores an overlay that is no longer
    // showing; a long frame that passes both times still reports the click.
    if (o._clickAt >= 0.0f && !o._clicked && o._elapsed >= o._clickAt) {
        o._clicked = true;
        ClickOverlay();
    }
    // An early close is checked first: a frame that jumps past both the close and the end
    // still closes early, so no reward slips through.
    if (o._earlyCloseAt >= 0.0f && o._elapsed >= o._earlyCloseAt) {
        CloseOverlay();
        return;
    }
    if (!o._complete && o._elapsed >= o._length) {
        o._complete = true;
        if (o._format == AdFormat::Rewarded) {
            std::string unitId = o._unit;
            // Queued before CloseOverlay queues its own callback for the same time, so the reward
            // arrives ahead of Hidden.
            Enqueue(0.0, [this, unitId] {
                Trace("ad network: rewarded '{0}' reward received", unitId);
                RewardedEvents.RewardReceived.Raise(unitId, AdReward{});
            });
        }
        // With no simulated viewer a finished ad stays up until Close is called; _complete keeps
        // the reward from being queued again meanwhile.
        if (_simulateViewer) CloseOverlay();
    }
}

// The overlay stops showing at once, but the unit and the screen are released only when the
// callback runs, just before Hidden. A show attempted in between fails as AnotherAdShowing, while
// one made from the Hidden handler finds the screen free.
void AdNetwork::CloseOverlay() {
    if (!_overlay._showing) return;
    _overlay._showing = false;
    // Copied out because the callback runs later and should not depend on what the overlay holds
    // by then.
    AdFormat format = _overlay._format;
    std::string unitId = _overlay._unit;
    if (!_overlay._complete) Trace("ad network: {0} '{1}' closed early", FormatName(format), unitId);
    Enqueue(0.0, [this, format, unitId] {
        _units[{format, unitId}] = UnitState::NotLoaded;
        _fullScreenBusy = false;
        Trace("ad network: {0} '{1}' hidden", FormatName(format), unitId);
        EventsOf(format).Hidden.Raise(unitId);
    });
}

void AdNetwork::ClickOverlay() {
    if (!_overlay._showing) return;
    AdFormat format = _overlay._format;
    std::string unitId = _overlay._unit;
    Enqueue(0.0, [this, format, unitId] {
        Trace("ad network: {0} '{1}' clicked", FormatName(format), unitId);
        EventsOf(format).Clicked.Raise(unitId);
    });
}

// Closing a rewarded ad before its full length forfeits the reward, since only AdvanceOverlay
// queues it, on completion.
void AdOverlay::Close() {
    _network->CloseOverlay();
}
void AdOverlay::Click() {
    _network->ClickOverlay();
}

// --- Banners. ---

void AdNetwork::CreateBanner(const std::string& unitId, BannerPosition position) {
    if (_banners.count(unitId)) {
        Log::Warning("ad network: banner '{0}' created twice; the second create is ignored", unitId);
        return;
    }
    _banners[unitId].View.Position = position;
    Trace("ad network: banner '{0}' created at the {1}", unitId,
          position == BannerPosition::BottomCenter ? "bottom centre" : "top centre");
    LoadBanner(unitId);
}

void AdNetwork::LoadBanner(const std::string& unitId) {
    BannerUnit& banner = _banners[unitId];
    // Lets a retry or repeated call do nothing while a load is under way or once the banner is
    // loaded.
    if (banner.Loading || banner.View.Loaded) return;
    banner.Loading = true;
    AdError outcome = LoadOutcome();
    Enqueue(_profile.LoadLatency, [this, unitId, outcome] {
        auto it = _banners.find(unitId);
        if (it == _banners.end()) return;
        it->second.Loading = false;
        if (outcome.Code == 0) return OnBannerLoaded(unitId);
        Trace("ad network: banner '{0}' failed to load: {1}", unitId, outcome.Message);
        // Retries go on until a load succeeds, each with a fresh outcome, so a banner created
        // before Initialize recovers by itself. Loading was cleared above, otherwise the retry
        // would return at once.
        Enqueue(BannerRetrySeconds, [this, unitId] { LoadBanner(unitId); });
        BannerAdEvents.LoadFailed.Raise(unitId, outcome);
    });
}

void AdNetwork::OnBannerLoaded(const std::string& unitId) {
    _banners[unitId].View.Loaded = true;
    Trace("ad network: banner '{0}' loaded", unitId);
    if (_simulateViewer && Roll(_profile.ClickRate)) {
        // The click is only scheduled here; ClickBanner checks again when it falls due, so a
        // banner hidden by then gets no click.
        Enqueue(_random.Range(0.0f, _profile.AdLength), [this, unitId] { ClickBanner(unitId); });
    }
    BannerAdEvents.Loaded.Raise(unitId);
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unitId, const Color& color) {
    auto it = _banners.find(unitId);
    if (it == _banners.end()) return Log::Warning("ad network: no banner '{0}' to colour", unitId);
    it->second.View.BackgroundColor = color;
    Trace("ad network: banner '{0}' background colour set", unitId);
}

void AdNetwork::ShowBanner(const std::string& unitId) {
    auto it = _banners.find(unitId);
    if (it == _banners.end()) return Log::Warning("ad network: no banner '{0}' to show", unitId);
    it->second.View.Visible = true;
    Trace("ad network: banner '{0}' shown", unitId);
}

void AdNetwork::HideBanner(const std::string& unitId) {
    auto it = _banners.find(unitId);
    if (it == _banners.end()) return Log::Warning("ad network: no banner '{0}' to hide", unitId);
    it->second.View.Visible = false;
    Trace("ad network: banner '{0}' hidden", unitId);
}

void AdNetwork::ClickBanner(const std::string& unitId) {
    auto it = _banners.find(unitId);
    if (it == _banners.end() || !it->second.View.Loaded || !it->second.View.Visible) return;
    Enqueue(0.0, [this, unitId] {
        Trace("ad network: banner '{0}' clicked", unitId);
        BannerAdEvents.Clicked.Raise(unitId);
    });
}

// Returns null for an unknown unit. The pointer leads into _banners, so it must not be kept across
// Reset.
const BannerView* AdNetwork::Banner(const std::string& unitId) const {
    auto it = _banners.find(unitId);
    return it == _banners.end() ? nullptr : &it->second.View;
}

// --- Delivery. ---

void AdNetwork::Enqueue(double delay, std::function<void()> deliver) {
    // The key is due time, then sequence number, so callbacks due at the same moment run in the
    // order they were queued. A delay of 0 still means a later delivery pass, not an immediate
    // call.
    _pending.emplace(std::make_pair(_now + delay, _nextSeq++), std::move(deliver));
}

void AdNetwork::DeliverDue() {
    // Only what was scheduled before this pass: what a handler causes waits for the next frame.
    const uint64_t limit = _nextSeq;
    // The small tolerance absorbs rounding in the summed clock, so a callback is not held back a
    // frame for missing its time by a hair.
    for (auto it = _pending.begin(); it != _pending.end() && it->first.first <= _now + 1e-9;) {
        // Skipped, not a reason to stop, since older entries may sort after it. With a limit of 5,
        // if callback 3 queues number 5 with no delay, number 4 still runs in this pass and 5
        // waits.
        if (it->first.second >= limit) {
            ++it;
            continue;
        }
        // Moved out and erased before the call, because the handler may queue more or call Reset,
        // which clears the map. For the same reason the loop starts again from the beginning
        // afterwards and does not reuse the iterator.
        std::function<void()> deliver = std::move(it->second);
        _pending.erase(it);
        deliver();
        it = _pending.begin();
    }
}

void AdNetwork::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const float delta = Time::UnscaledDeltaTime();
    // The clock moves first so that this frame's time counts for delivery, and the overlay goes
    // before DeliverDue so that a click, reward or close it causes is reported in the same frame.
    _now += delta;
    AdvanceOverlay(delta);
    DeliverDue();
}

} // namespace engine::platform
