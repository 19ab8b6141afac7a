/*
 * Builds a private scene of three panels once, then mirrors the ad network's state into it at each
 * Input phase. Sync copies that state into panel activity, texts and colours; RunPhase then
 * decides who gets the pointer: the ad or debugger, the banner, or the game when neither applies.
 * Clicks travel the other way, from button listeners to the network, so a panel closes at the next
 * Sync and not inside the click itself.
 */
#include "engine/ui/AdScreen.h"

#include <cmath>

#include "engine/loop/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

UiRect& Place(SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& r = o.AddComponent<UiRect>();
    r.AnchorMin = r.AnchorMax = anchor;
    r.AnchoredPosition = position;
    r.SizeDelta = size;
    return r;
}

Text& AddLabel(Scene& s, SceneObject& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
               float fontSize) {
    SceneObject& o = s.CreateObject(name, &parent);
    Place(o, anchor, pos, size);
    auto& t = o.AddComponent<Text>();
    t.FontSize = fontSize;
    // Labels stay out of hit-testing, so the graphic behind them is the target of a press.
    t.RaycastTarget = false;
    return t;
}

Button& AddButton(Scene& s, SceneObject& parent, const char* name, Vector2 anchor, Vector2 pos, const char* label) {
    SceneObject& o = s.CreateObject(name, &parent);
    Place(o, anchor, pos, {300, 120});
    auto& img = o.AddComponent<Image>();
    img.Color = Color(0.9f, 0.9f, 0.9f, 1);
    img.CornerRadius = 24;
    auto& b = o.AddComponent<Button>();
    Text& t = AddLabel(s, o, "Label", {0.5f, 0.5f}, {0, 0}, {300, 120}, 48);
    t.Value = label;
    t.Color = Color(0.1f, 0.1f, 0.1f, 1);
    t.Bold = true;
    return b;
}

} // namespace

AdScreen::AdScreen() { Build(); }

void AdScreen::Build() {
    SceneObject& canvas = _scene.CreateObject("AdCanvas");
    auto& c = canvas.AddComponent<Canvas>();
    c.SortOrder = 1000;
    canvas.AddComponent<UiRect>();

    // First, so the full-screen ad draws over it.
    BuildBanner(canvas);

    _ad = &_scene.CreateObject("Ad", &canvas);
    _ad->AddComponent<UiRect>().Stretch();
    // The panel's Image is a raycast target by default, so a tap beside the button lands here,
    // finds no handler above it and cannot reach the banner underneath.
    _ad->AddComponent<Image>().Color = Color(0.05f, 0.05f, 0.08f, 0.97f);
    _title = &AddLabel(_scene, *_ad, "Title", {0.5f, 0.6f}, {0, 0}, {1000, 160}, 80);
    _title->Bold = true;
    _countdown = &AddLabel(_scene, *_ad, "Countdown", {0.5f, 0.5f}, {0, 0}, {1000, 100}, 56);
    _close = &AddButton(_scene, *_ad, "Close", {1, 1}, {-190, -110}, "CLOSE");
    _close->OnClick.AddListener([] { platform::AdNetwork::Instance().Overlay().Close(); });
    _ad->SetActive(false);

    _debugger = &_scene.CreateObject("MediationDebugger", &canvas);
    Place(*_debugger, {0.5f, 0.5f}, {0, 0}, {900, 700});
    _debugger->AddComponent<Image>().Color = Color(0.15f, 0.17f, 0.22f, 0.98f);
    _debuggerText = &AddLabel(_scene, *_debugger, "Status", {0.5f, 0.6f}, {0, 0}, {860, 400}, 40);
    _debuggerClose = &AddButton(_scene, *_debugger, "Close", {0.5f, 0}, {0, 100}, "CLOSE");
    _debuggerClose->OnClick.AddListener([] { platform::AdNetwork::Instance().CloseMediationDebugger(); });
    _debugger->SetActive(false);
}

void AdScreen::BuildBanner(SceneObject& canvas) {
    _banner = &_scene.CreateObject("Banner", &canvas);
    Place(*_banner, {0.5f, 0}, {0, 0}, {BannerWidth, BannerHeight}).Pivot = {0.5f, 0};
    _banner->AddComponent<Image>();
    _bannerButton = &_banner->AddComponent<Button>();
    Text& label = AddLabel(_scene, *_banner, "Label", {0.5f, 0.5f}, {0, 0}, {BannerWidth, BannerHeight}, 44);
    label.Value = "Banner ad";
    label.Color = Color(1, 1, 1, 0.6f);
    // Reads _bannerUnit at click time, so the click goes to the unit the last SyncBanner chose,
    // not to one fixed when the button was built.
    _bannerButton->OnClick.AddListener([this] { platform::AdNetwork::Instance().ClickBanner(_bannerUnit); });
    _banner->SetActive(false);
}

// Answers from the panels as the last Sync left them; a change in the network since then shows
// only after the next Input phase.
bool AdScreen::IsShowing() const { return _ad->ActiveSelf() || _debugger->ActiveSelf(); }

bool AdScreen::IsBannerShowing() const {
    return _banner->ActiveSelf();
}

// Sync writes this text only while an ad shows, so the last countdown stays readable after the ad
// has closed.
const std::string& AdScreen::CountdownText() const { return _countdown->Value; }

void AdScreen::SyncBanner() {
    const platform::BannerView* shown = nullptr;
    _bannerUnit.clear();
    platform::AdNetwork::Instance().ForEachBanner(
        [&](const std::string& unit, const platform::BannerView& view) {
            // The walk cannot be stopped, so the first match blocks later ones: with a hidden, b
            // and c both loaded and visible, b is kept.
            if (shown || !view.Loaded || !view.Visible) return;
            // This address is used after the walk ends, so ForEachBanner must pass views that
            // outlive the callback.
            shown = &view;
            _bannerUnit = unit;
        });
    _banner->SetActive(shown != nullptr);
    if (!shown) return;
    // Anchor and pivot share the edge value, which keeps the strip inside the screen: at the top,
    // a pivot left at 0 would put its whole height above the edge.
    const float edge = shown->Position == platform::BannerPosition::TopCenter ? 1.0f : 0.0f;
    auto* rect = _banner->GetComponent<UiRect>();
    rect->AnchorMin = rect->AnchorMax = {0.5f, edge};
    rect->Pivot = {0.5f, edge};
    _banner->GetComponent<Image>()->Color = shown->BackgroundColor;
}

void AdScreen::Sync() {
    SyncBanner();
    platform::AdNetwork& network = platform::AdNetwork::Instance();
    const platform::AdOverlay& overlay = network.Overlay();
    _ad->SetActive(overlay.IsShowing());
    if (overlay.IsShowing()) {
        bool rewarded = overlay.Format() == platform::AdFormat::Rewarded;
        _title->Value = rewarded ? "REWARDED AD" : "AD";
        // Rounding up holds back the finished text until no time is left: 4.2 shows 5, 0.1 still
        // shows 1, and 0 switches to "Ad finished".
        int left = int(std::ceil(overlay.SecondsLeft()));
        _countdown->Value = left > 0 ? (rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s"
                                     : (rewarded ? "Reward earned" : "Ad finished");
    }
    _debugger->SetActive(network.IsMediationDebuggerShown());
    if (network.IsMediationDebuggerShown())
        _debuggerText->Value = "Mediation debugger\nnetwork: local stand-in\nads shown: " +
                               std::string(overlay.IsShowing() ? "1 on screen" : "none on screen");
}

void AdScreen::RunBannerInput() {
    EventSystem& events = _scene.EnsureSystem<EventSystem>();
    // Tested before the event system runs, since a click listener may change what lies under the
    // pointer. The answer is kept across the frames of the hold and replaced at the next press.
    if (Input::PointerPressedThisFrame())
        _bannerPressed = events.HitTest(Input::PointerPosition()).HandlerComponent == _bannerButton;
    // Read before ConsumePointer, which hides the pointer from later readers.
    const bool released = Input::PointerReleasedThisFrame();
    events.RunPhase(FramePhase::Input);
    if (!_bannerPressed) return;
    // The banner's own drag: nothing under it sees the pointer until it is released.
    Input::ConsumePointer();
    // Cleared last, so the frame of the release is consumed too.
    if (released) _bannerPressed = false;
}

void AdScreen::RunPhase(FramePhase) {
    Sync();
    if (!IsShowing()) {
        // A banner hidden in mid-press still owns the drag until its release.
        if (IsBannerShowing() || _bannerPressed) RunBannerInput();
        return;
    }
    // An ad that opens during a banner press takes over the pointer, and RunBannerInput would miss
    // the release. A flag left set would keep consuming the game's input after the ad closes.
    _bannerPressed = false;
    _scene.EnsureSystem<EventSystem>().RunPhase(FramePhase::Input);
    // The ad covers the game: the game's UI must not see this frame's pointer.
    Input::ConsumePointer();
}

} // namespace engine
