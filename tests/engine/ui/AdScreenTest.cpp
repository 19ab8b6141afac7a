/*
 * Drives the ad screen with a real frame loop and the ad network, and checks what it shows, where
 * it draws and which pointer input it keeps from the game. A test asks AdNetwork for an ad, runs
 * frames so that loading and showing can progress, then reads the result from AdScreen. Where
 * pointer input is checked, the Input phase is run by hand, so Input can be read right after the
 * screen has had its turn. Platform, Time, Input and Screen are global state, so the fixture sets
 * them up before each test.
 */
#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AdScreen.h"
#include "engine/ui/EventSystem.h"

using namespace engine;

namespace {
// The loop and the platform are given plain pointers to members of this fixture, so TearDown
// unhooks the screen and shuts the platform down before those members are destroyed.
struct AdScreenFixture : ::testing::Test {
    FrameLoop loop;
    Scene game{"game"};
    std::unique_ptr<AdScreen> screen;

    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(540, 960);
        // A player is present: the ad waits for the close button.
        platform::Platform::Configure({"", "fill", 7, true, &loop, {}});
        screen = std::make_unique<AdScreen>();
        loop.AddSystem(screen.get());
        loop.SetScene(&game);
    }
    void TearDown() override {
        loop.RemoveSystem(screen.get());
        platform::Platform::Shutdown();
        Input::Reset();
    }
    // The frame count is cut to a whole number: 0.5 s is 30 frames, and anything under 1/60 s runs
    // none.
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) loop.RunFrame(1.0 / 60);
    }
    Vector2 CentreOf(Button& b) { return b.GetComponent<UiRect>()->ScreenBox().Center(); }
};
} // namespace

TEST_F(AdScreenFixture, ShowsTheAdWithItsCountdownUntilClosed) {
    auto& ads = platform::AdNetwork::Instance();
    ads.Initialize();
    ads.LoadInterstitial("inter");
    Run(3);
    ASSERT_TRUE(ads.IsInterstitialReady("inter"));
    EXPECT_FALSE(screen->IsShowing());
    ads.ShowInterstitial("inter", "test");
    Run(0.5);
    ASSERT_TRUE(screen->IsShowing());
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // remaining time open.
    EXPECT_EQ(screen->CountdownText().rfind("Ends in ", 0), 0u) << screen->CountdownText();

    // The game's own UI gets nothing while the ad covers it.
    Vector2 close = CentreOf(screen->CloseButton());
    Input::SetPointer(close, true);
    screen->RunPhase(FramePhase::Input);
    EXPECT_FALSE(Input::PointerPressedThisFrame());
    // Starts a new input frame, so the release below is not part of the same frame as the press.
    Input::BeginFrame();
    Input::SetPointer(close, false);
    screen->RunPhase(FramePhase::Input);
    Run(0.2);
    EXPECT_FALSE(ads.Overlay().IsShowing());
    EXPECT_FALSE(screen->IsShowing());
}

TEST_F(AdScreenFixture, TheMediationDebuggerOpensAndCloses) {
    auto& ads = platform::AdNetwork::Instance();
    ads.ShowMediationDebugger();
    Run(0.1);
    ASSERT_TRUE(screen->IsShowing());
    std::string why;
    ASSERT_TRUE(screen->Screen().EnsureSystem<EventSystem>().Click(screen->DebuggerCloseButton(), why)) << why;
    Run(0.1);
    EXPECT_FALSE(ads.IsMediationDebuggerShown());
    EXPECT_FALSE(screen->IsShowing());
}

TEST_F(AdScreenFixture, DrawsALoadedVisibleBannerAtTheBottomCentreInItsColour) {
    auto& ads = platform::AdNetwork::Instance();
    ads.Initialize();
    ads.CreateBanner("banner", platform::BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("banner", Color(0.2f, 0.3f, 0.4f, 1));
    Run(0.1);
    EXPECT_FALSE(screen->IsBannerShowing()) << "not loaded yet";
    ads.ShowBanner("banner");
    Run(1);
    ASSERT_TRUE(screen->IsBannerShowing());
    EXPECT_EQ(screen->BannerUnit(), "banner");
    EXPECT_FALSE(screen->IsShowing()) << "a banner covers only its strip";

    // 540 x 960 is half the reference: the 960 x 150 strip is 480 x 75 pixels, centred at the bottom.
    UiBox box = screen->BannerButton().GetComponent<UiRect>()->ScreenBox();
    // The side margin is (540 - 480) / 2 = 30, so the strip ends at 30 + 480 = 510. Screen y
    // counts up from the bottom edge.
    EXPECT_FLOAT_EQ(box.Min.x, 30);
    EXPECT_FLOAT_EQ(box.Max.x, 510);
    EXPECT_FLOAT_EQ(box.Min.y, 0);
    EXPECT_FLOAT_EQ(box.Max.y, 75);
    EXPECT_EQ(screen->BannerButton().GetComponent<Image>()->Color, Color(0.2f, 0.3f, 0.4f, 1));

    ads.HideBanner("banner");
    Run(0.1);
    EXPECT_FALSE(screen->IsBannerShowing());

    // One made for the top centre draws there.
    ads.CreateBanner("top", platform::BannerPosition::TopCenter);
    ads.ShowBanner("top");
    Run(1);
    ASSERT_EQ(screen->BannerUnit(), "top");
    box = screen->BannerButton().GetComponent<UiRect>()->ScreenBox();
    EXPECT_FLOAT_EQ(box.Min.y, 960 - 75);
    EXPECT_FLOAT_EQ(box.Max.y, 960);
    EXPECT_FLOAT_EQ(box.Min.x, 30);
}

TEST_F(AdScreenFixture, APressOnTheBannerIsItsClickAndNothingUnderItSeesThePointer) {
    auto& ads = platform::AdNetwork::Instance();
    ads.Initialize();
    ads.CreateBanner("banner", platform::BannerPosition::BottomCenter);
    ads.ShowBanner("banner");
    Run(1);
    int clicks = 0;
    ads.BannerAdEvents.Clicked.Subscribe([&](const std::string&) { ++clicks; });

    // Press on the banner, drag up out of it, drag back and release on it: one click, and the
    // game's UI saw none of it.
    const Vector2 on = CentreOf(screen->BannerButton());
    bool gameSaw = false;
    // One frame of input as the game would find it after the ad screen. The |= keeps a single leak
    // visible however many frames follow, so gameSaw must be reset before a new gesture.
    auto frame = [&](Vector2 at, bool held) {
        Input::BeginFrame();
        Input::SetPointer(at, held);
        screen->RunPhase(FramePhase::Input);
        gameSaw |=
            Input::PointerPressedThisFrame() || Input::PointerHeld() || Input::PointerReleasedThisFrame();
    };
    frame(on, true);
    // The strip is 75 pixels high and its centre is at 37.5, so 300 more is well outside it.
    frame(on + Vector2(0, 300), true);
    frame(on, true);
    frame(on, false);
    // Runs six more frames before counting, so a click reported after the release is counted too.
    Run(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gameSaw);

    // A press that starts above it belongs to the game, also when it is released on the banner.
    gameSaw = false;
    frame(on + Vector2(0, 300), true);
    EXPECT_TRUE(gameSaw);
    frame(on, true);
    frame(on, false);
    Run(0.1);
    EXPECT_EQ(clicks, 1) << "no click from a press that began elsewhere";
}
