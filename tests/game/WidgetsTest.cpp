// The shared widgets: the radial countdown, the buy, buy-or-watch and watch-an-ad buttons, the
// spinning Rotator, built from content as the screens author them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/BuyButtonView.h"
#include "game/ui/BuyOrRewardButtonView.h"
#include "game/ui/RadianTimer.h"
#include "game/ui/RewardButtonView.h"
#include "game/world/Rotator.h"
#include "tests/game/ScreenFixture.h"

using namespace screentest;

namespace {

// Timers and Completions run in parallel: index i in both belongs to the object named "Timer" plus
// i, and Fill and Alpha look up the same object by that name. Make appends to both lists while its
// names start again at 0, so a test calls it once.
class RadianTimerTest : public ScreenFixture {
protected:
    // Authored timers "Timer0", "Timer1" ..., reversed as given, at a 0.25 s frame delta.
    void Make(const std::vector<bool>& reversed) {
        // The timers become one comma-separated list of scene objects, with no comma before the
        // first. Each takes the shared template and overrides a single field on its root,
        // "_reverse", so everything else in the widget is as authored there.
        std::string objects;
        for (size_t i = 0; i < reversed.size(); ++i)
            objects += std::string(i ? ", " : "") + R"({"template": "ui/RadianTimer", "name": "Timer)" +
                       std::to_string(i) +
                       R"(", "overrides": {".": {"fields": {"RadianTimer": {"_reverse": )" +
                       (reversed[i] ? "true" : "false") + "}}}}}";
        Load(objects);
        for (size_t i = 0; i < reversed.size(); ++i) {
            Timers.push_back(&Get<game::RadianTimer>("Timer" + std::to_string(i)));
            Completions.push_back(0);
            // The handler captures the index, not a reference to the counter: later turns of the
            // loop push more counters, which may move the vector's storage.
            Timers.back()->Completed.Subscribe([this, i] { ++Completions[i]; });
        }
    }
    // The explicit vector type picks the overload above. Passing the plain bool on would call this
    // same overload again without end.
    void Make(bool reverse = false) { Make(std::vector<bool>{reverse}); }
    float Fill(size_t i = 0) {
        return Get<engine::Image>("Timer" + std::to_string(i) + "/Fill").FillAmount();
    }
    float Alpha(size_t i = 0) { return Get<engine::CanvasGroup>("Timer" + std::to_string(i)).Alpha; }

    std::vector<game::RadianTimer*> Timers;
    std::vector<int> Completions;
};

} // namespace

// With 1 s and frames of 0.25 s, Begin leaves elapsed at 0.25 and the next three frames bring it
// to 1.0, which reaches the length but does not pass it. The fourth makes it 1.25 with the fill
// held at 1, and the fifth raises Completed and sets the fill to 0. A reversed timer shows one
// minus the fill while counting, and also ends at 0.
TEST_F(RadianTimerTest, FillsOverItsLengthAndCompletesTheFrameAfterElapsedPassesIt) {
    // Fills[0] is the value right after Begin and Fills[n] the value after frame n, so in each row
    // CompletedAfterFrame is also the last index of Fills.
    struct Case {
        bool Reverse;
        float Seconds;
        std::vector<float> Fills; // after Begin, then after each frame
        int CompletedAfterFrame;
    };
    // 0.25 s a frame; the first step inside Begin adds the frame's delta already.
    const Case cases[] = {
        {false, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 0.0f}, 5},
        {true, 1.0f, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}, 5},
        {false, 0.5f, {0.5f, 1.0f, 1.0f, 0.0f}, 3},
        // Nothing to count: a full fill at once, the end on the next frame.
        {false, 0.0f, {1.0f, 0.0f}, 1},
        {true, 0.0f, {0.0f, 0.0f}, 1},
        {false, -2.0f, {1.0f, 0.0f}, 1},
        {false, std::nanf(""), {1.0f, 0.0f}, 1},
    };
    // All timers are loaded together and begun one after another, so a later timer idles through
    // the frames of the earlier cases. It must not have completed by the time its own Begin
    // returns.
    std::vector<bool> reversed;
    for (const Case& c : cases)
        reversed.push_back(c.Reverse);
    Make(reversed);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(testing::Message() << "reverse " << c.Reverse << ", " << c.Seconds << " s");
        Timers[k]->Begin(c.Seconds);
        EXPECT_EQ(Completions[k], 0) << "never inside Begin";
        std::vector<float> fills{Fill(k)};
        // Minus one stands for not completed yet. The test on it below keeps the first frame at
        // which the counter read 1, since the counter stays at 1 in the frames that follow.
        int completedAt = -1;
        for (size_t i = 1; i < c.Fills.size(); ++i) {
            Frame();
            fills.push_back(Fill(k));
            if (Completions[k] == 1 && completedAt < 0) completedAt = int(i);
        }
        ASSERT_EQ(fills.size(), c.Fills.size());
        for (size_t i = 0; i < fills.size(); ++i) {
            // A plain division of elapsed by the length would give infinity for the zero length
            // and NaN for the NaN one; neither may reach the image.
            EXPECT_FALSE(std::isnan(fills[i]));
            EXPECT_NEAR(fills[i], c.Fills[i], 1e-5f) << "step " << i;
        }
        EXPECT_EQ(completedAt, c.CompletedAfterFrame);
        // These extra frames would expose a countdown that went on and raised its event again.
        Frames(4);
        EXPECT_EQ(Completions[k], 1) << "once per countdown";
    }
}

TEST_F(RadianTimerTest, FadesInWhileCountingAndOutWhenDone) {
    Make(false);
    EXPECT_EQ(Alpha(), 0.0f) << "enabled invisible";
    Timers[0]->Begin(2.0f);
    Frame();
    EXPECT_NEAR(Alpha(), 0.75f, 0.01f) << "half of the 0.5 s fade in, on the default out-quad ease";
    Frame();
    EXPECT_EQ(Alpha(), 1.0f);
    Frames(7);
    EXPECT_EQ(Completions[0], 1);
    Frames(2);
    EXPECT_EQ(Alpha(), 0.0f) << "faded out after completing";
}

// The fill is 0.5 after Begin and one frame, and it stays there, unlike a completed countdown,
// which sets it to 0. Ten frames go well past the fifth, where this countdown would have completed
// if Stop had left it running.
TEST_F(RadianTimerTest, StopEndsTheCountdownQuietlyAndKeepsTheFill) {
    Make(false);
    Timers[0]->Begin(1.0f);
    Frame();
    Timers[0]->Stop();
    Frames(10);
    EXPECT_EQ(Completions[0], 0);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(Alpha(), 0.0f);
    // On an idle timer Stop only fades.
    Timers[0]->Stop();
    Frames(2);
    EXPECT_EQ(Completions[0], 0);
}

// A 1 s countdown completes on the fifth frame after Begin. The restart comes after three, so four
// more make seven for the first countdown and only four for the second. A count of 0 there shows
// the first one was dropped, and the next frame completes the second.
TEST_F(RadianTimerTest, ABeginDuringACountdownRestartsItAndOnlyTheNewOneCompletes) {
    Make(false);
    Timers[0]->Begin(1.0f);
    Frames(3);
    Timers[0]->Begin(1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.25f) << "from 0 again";
    Frames(4);
    EXPECT_EQ(Completions[0], 0) << "the first would have completed by now";
    Frame();
    EXPECT_EQ(Completions[0], 1);
    // Restarting from the Completed handler counts again.
    Timers[0]->Completed.Subscribe([this] {
        // This handler relies on running after the counter subscribed in Make, so that it reads
        // the count already raised. A 0.25 s countdown takes two frames: the one begun below
        // brings the count to 2, the handler begins another, and that one brings it to 3, where
        // the condition stops the chain. Six frames leave some to spare.
        if (Completions[0] == 2) Timers[0]->Begin(0.25f);
    });
    Timers[0]->Begin(0.25f);
    Frames(6);
    EXPECT_EQ(Completions[0], 3);
}

// Both waits of eight frames are longer than the five a whole countdown takes. The first would
// show a countdown that ran on while the object was inactive, the second one that resumed when it
// was activated again.
TEST_F(RadianTimerTest, DeactivatingTheWidgetEndsItsCountdownAndReenablingHidesIt) {
    Make(false);
    Timers[0]->Begin(1.0f);
    Frames(2);
    Object("Timer0").SetActive(false);
    Frames(8);
    EXPECT_EQ(Completions[0], 0);
    Object("Timer0").SetActive(true);
    EXPECT_EQ(Alpha(), 0.0f);
    Frames(8);
    EXPECT_EQ(Completions[0], 0) << "the routine ended with the object";
}

TEST_F(RadianTimerTest, StandsStillWhileTheClockStands) {
    Make(false);
    engine::Time::SetTimeScale(0.0f);
    // This frame runs with the scale at 0 before Begin, because Begin adds the current frame's
    // delta at once. With the delta still at 0.25 the fill would not start from 0.
    Frame();
    Timers[0]->Begin(1.0f);
    Frames(5);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Completions[0], 0);
    engine::Time::SetTimeScale(1.0f);
    // One frame more than usual, as Begin added nothing this time: four frames bring elapsed to
    // 1.0, the fifth passes it and the sixth completes.
    Frames(6);
    EXPECT_EQ(Completions[0], 1);
}

TEST_F(ScreenFixture, ARadianTimerWithoutItsFillDoesNotLoad) {
    std::string error =
        LoadError(R"({"name": "Timer", "components": [{"type": "UiRect"}, {"type": "CanvasGroup"},
        {"type": "RadianTimer", "_canvasGroup": {"ref": "Canvas/Timer", "component": "CanvasGroup"}}]})");
    // The index counts the object's components from 0, so UiRect and CanvasGroup come before the
    // timer at 2. The canvas group reference is given, which leaves the fill as the field to
    // complain about.
    EXPECT_NE(error.find("components[2]._fill: the field is not set"), std::string::npos) << error;
}

namespace {

// A price button with its image, value label and, unless left out, an ads label and a currency
// icon; with a background image behind.
std::string BuyOrRewardJson(bool withOptionalParts) {
    // The text starts with a comma because it is spliced in after the view's last field. Only the
    // two references are optional: the Ads and Icon children are built either way, so a test can
    // check that a view without the references leaves them alone.
    std::string parts = withOptionalParts ? R"(, "_adsLabel": {"ref": "Canvas/Buy/Ads", "component": "Text"},
        "_resourceIcon": {"ref": "Canvas/Buy/Icon", "component": "Image"})"
                                          : "";
    // The background and the button's children have RaycastTarget off, since they overlap the
    // button and would otherwise compete with it for the press.
    return R"({"name": "Background", "components": [)" + RectAt(0.5f, 0.5f, 600, 300) +
           R"(, {"type": "Image", "RaycastTarget": false}]},
        {"name": "Buy", "components": [)" +
           RectAt(0.5f, 0.5f, 400, 160) + R"(, {"type": "Image"}, {"type": "Button"},
        {"type": "BuyOrRewardButtonView", "_button": {"ref": "Canvas/Buy", "component": "Button"},
         "_valueLabel": {"ref": "Canvas/Buy/Value", "component": "Text"},
         "_backgroundImage": {"ref": "Canvas/Background", "component": "Image"},
         "_enableColor": [0, 1, 0, 1], "_disableColor": [0.5, 0.5, 0.5, 1],
         "_backgroundEnableColor": [0, 0, 1, 1], "_backgroundDisableColor": [0.2, 0.2, 0.2, 1])" +
           parts + R"(}],
        "children": [{"name": "Value", "components": [)" +
           RectAt(0.5f, 0.5f, 200, 80) + R"(, {"type": "Text", "RaycastTarget": false}]},
                     {"name": "Ads", "components": [)" +
           RectAt(0.2f, 0.5f, 80, 80) + R"(, {"type": "Text", "Value": "AD", "RaycastTarget": false}]},
                     {"name": "Icon", "components": [)" +
           RectAt(0.8f, 0.5f, 80, 80) +
           R"(, {"type": "Image", "Sprite": "ui/Token", "RaycastTarget": false}]}]})";
}

class BuyOrRewardTest : public ScreenFixture {
protected:
    game::BuyOrRewardButtonView& Make(bool withOptionalParts = true) {
        Load(BuyOrRewardJson(withOptionalParts));
        auto& view = Get<game::BuyOrRewardButtonView>("Buy");
        // Clicks counts the view's own Clicked event, not the button's OnClick. The button can
        // therefore be pressed without the count moving, and this is how the tests tell a disabled
        // view.
        view.Clicked.Subscribe([this] { ++Clicks; });
        return view;
    }
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
    int Clicks = 0;
};

} // namespace

TEST_F(BuyOrRewardTest, EnabledAndDisabledLooksAndClicks) {
    auto& view = Make();
    ASSERT_EQ(Click("Buy"), "");
    EXPECT_EQ(Clicks, 0) << "a view never enabled raises nothing";

    struct Case {
        const char* Name;
        std::function<void()> Apply;
        bool ClickRaises;
        bool AdsShown;
        engine::Color Button, Background;
    };
    const engine::Color green(0, 1, 0, 1), grey(0.5f, 0.5f, 0.5f, 1), blue(0, 0, 1, 1),
        dark(0.2f, 0.2f, 0.2f, 1);
    const Case cases[] = {
        {"paid by an ad", [&] { view.Enable(true, "FREE"); }, true, true, green, blue},
        {"paid in tokens", [&] { view.Enable(false, "120"); }, true, false, green, blue},
        {"disabled", [&] { view.Disable("1.5K"); }, false, false, grey, dark},
    };
    // The rows run in order on one view, so each must also undo the look the row before it left.
    // The value label is checked after the loop and so holds the text of the last row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Apply();
        Clicks = 0;
        ASSERT_EQ(Click("Buy"), "");
        EXPECT_EQ(Clicks, c.ClickRaises ? 1 : 0);
        EXPECT_EQ(Shown("Buy/Ads"), c.AdsShown);
        // The icon is the opposite of the ads label in each row, the disabled one included: a view
        // disabled after Enable(true) would go back to showing the token icon.
        EXPECT_EQ(Shown("Buy/Icon"), !c.AdsShown);
        EXPECT_EQ(Get<engine::Image>("Buy").Color, c.Button);
        EXPECT_EQ(Get<engine::Image>("Background").Color, c.Background);
    }
    EXPECT_EQ(Get<engine::Text>("Buy/Value").Value, "1.5K");
}

// A view that has the references hides the ads label in Disable, as the rows above show. Here the
// label stays visible through both calls, and neither call fails on the unset references.
TEST_F(BuyOrRewardTest, UnassignedAdsLabelAndIconAreSkippedByEnableAndDisable) {
    auto& view = Make(false);
    view.Enable(true, "FREE");
    view.Disable("99");
    EXPECT_TRUE(Shown("Buy/Ads")) << "not the view's to switch";
    EXPECT_EQ(Get<engine::Text>("Buy/Value").Value, "99");
}

// A press goes from the button's OnClick to the view's handler, and from there to the subscribers
// of Clicked. RemoveAllListeners clears the first stage and puts the view's handler back, so the
// shop listener is lost while the counter subscribed to Clicked in Make still works.
TEST_F(BuyOrRewardTest, RemoveAllListenersKeepsTheViewsOwnHandlerOnceWhateverItsState) {
    auto& view = Make();
    view.Enable(false, "10");
    int shop = 0;
    view.Button().OnClick.AddListener([&] { ++shop; });
    view.RemoveAllListeners();
    ASSERT_EQ(Click("Buy"), "");
    EXPECT_EQ(shop, 0) << "the owner's listener is gone";
    EXPECT_EQ(Clicks, 1) << "the view's own handler is back";

    // While the view is disabled: the next enable puts the handler back, once.
    view.SetEnabled(false);
    view.RemoveAllListeners();
    view.SetEnabled(true);
    Clicks = 0;
    ASSERT_EQ(Click("Buy"), "");
    EXPECT_EQ(Clicks, 1);
    // The view's handler is the one listener left. A count of 2 would mean that both
    // RemoveAllListeners and the enabling had added it, and each press would then raise Clicked
    // twice.
    EXPECT_EQ(view.Button().OnClick.RuntimeListenerCount(), 1u);
}

TEST_F(ScreenFixture, ABuyButtonViewRaisesOnlyWhileEnabled) {
    Load(R"({"name": "Buy", "components": [)" + RectAt(0.5f, 0.5f, 400, 160) + R"(, {"type": "Image"},
        {"type": "Button"}, {"type": "BuyButtonView", "_button": {"ref": "Canvas/Buy", "component": "Button"},
         "_valueLabel": {"ref": "Canvas/Buy/Value", "component": "Text"},
         "_enableColor": [0, 1, 0, 1], "_disableColor": [0.5, 0.5, 0.5, 1]}],
        "children": [{"name": "Value", "components": [)" +
         RectAt(0.5f, 0.5f, 200, 80) + R"(, {"type": "Text", "RaycastTarget": false}]}]})");
    auto& view = Get<game::BuyButtonView>("Buy");
    int clicks = 0;
    view.Clicked.Subscribe([&] { ++clicks; });
    ASSERT_EQ(Click("Buy"), "");
    EXPECT_EQ(clicks, 0) << "never enabled";
    view.Enable("50");
    ASSERT_EQ(Click("Buy"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Get<engine::Image>("Buy").Color, engine::Color(0, 1, 0, 1));
    // Disable takes a price as well: the label changes to 100 and the button turns grey, while the
    // next press leaves the count at 1.
    view.Disable("100");
    ASSERT_EQ(Click("Buy"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Get<engine::Text>("Buy/Value").Value, "100");
    EXPECT_EQ(Get<engine::Image>("Buy").Color, engine::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(ScreenFixture, ARotatorTurnsItsTransformByAxisSpeedAndGameTime) {
    Load(R"({"name": "Beam", "components": [)" + RectAt(0.5f, 0.5f, 100, 100) +
         R"(, {"type": "Rotator", "_axis": [0, 0, 1], "_speed": 40}]})");
    auto& beam = Object("Beam");
    beam.GetTransform().SetLocalEulerAngles({0, 0, 0}); // it turned in the loading frame already
    Frames(2);                                          // 0.5 s at 40 degrees a second
    EXPECT_NEAR(beam.GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f);
    engine::Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_NEAR(beam.GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f) << "stands still with the clock";
    // The clock runs again before the component is disabled, so that standing still below can only
    // come from the disabling.
    engine::Time::SetTimeScale(1.0f);
    beam.GetComponent<game::Rotator>()->SetEnabled(false);
    Frames(2);
    EXPECT_NEAR(beam.GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f) << "disabled, it stops";
}

namespace {

// The watch button: its icon, the not-ready label above it, the loading mark on it.
std::string RewardButtonJson() {
    // Several things are left out so that the view has to supply them. The icon has no sprite, the
    // loading mark starts active, and no "_disableColor" is given, which lets the test read the
    // view's default. The not-ready label starts inactive at height 40, the place each pop has to
    // start from.
    return R"({"name": "Watch", "components": [)" + RectAt(0.5f, 0.5f, 400, 160) + R"(, {"type": "Image"},
        {"type": "Button"}, {"type": "RewardButtonView", "_enableColor": [0, 1, 0, 1],
         "_loadingPopLabel": {"ref": "Canvas/Watch/NotReady", "component": "Text"},
         "_iconImage": {"ref": "Canvas/Watch/Icon", "component": "Image"},
         "_defaultIconSprite": "ui/AdVideo", "_freeIconSprite": "ui/Gift",
         "_loading": {"ref": "Canvas/Watch/Loading", "component": "Rotator"}}],
        "children": [{"name": "Icon", "components": [)" +
           RectAt(0.2f, 0.5f, 100, 100) + R"(, {"type": "Image", "RaycastTarget": false}]},
                     {"name": "Loading", "components": [)" +
           RectAt(0.8f, 0.5f, 100, 100) +
           R"(, {"type": "Image", "Sprite": "ui/Spinner", "RaycastTarget": false},
                         {"type": "Rotator", "_axis": [0, 0, -1], "_speed": 300}]},
                     {"name": "NotReady", "active": false, "components": [{"type": "UiRect", "AnchoredPosition": [0, 40],
                         "SizeDelta": [300, 60]}, {"type": "Text", "Value": "AD IS LOADING", "RaycastTarget": false}]}]})";
}

class RewardButtonTest : public ScreenFixture {
protected:
    game::RewardButtonView& Make() {
        // Set before Load so that the loading frame uses it too. At 0.125 s a frame, four frames
        // are 0.5 s, fine enough to look at the pop half way.
        FrameDelta = 0.125;
        Load(RewardButtonJson());
        auto& view = Get<game::RewardButtonView>("Watch");
        view.Clicked.Subscribe([this] { ++Clicks; });
        return view;
    }
    std::string Icon() { return Get<engine::Image>("Watch/Icon").Sprite; }
    bool Loading() { return Object("Watch/Loading").ActiveSelf(); }
    engine::SceneObject& Label() { return Object("Watch/NotReady"); }
    float LabelY() { return Get<engine::UiRect>("Watch/NotReady").AnchoredPosition.y; }
    int Clicks = 0;
};

} // namespace

// The look and the logic start out different: the view wakes with the enabled colour and no
// loading mark, yet raises nothing until Enable is called. Enable(true) switches to the free icon,
// and both Disable and Enable(false) bring the default icon back.
TEST_F(RewardButtonTest, ItWakesEnabledLookingAndSwitchesIconColourAndLoadingMark) {
    auto& view = Make();
    EXPECT_EQ(Icon(), "ui/AdVideo");
    EXPECT_EQ(Get<engine::Image>("Watch").Color, engine::Color(0, 1, 0, 1))
        << "the enabled colour from the start";
    EXPECT_FALSE(Loading());
    ASSERT_EQ(Click("Watch"), "");
    EXPECT_EQ(Clicks, 0) << "but disabled in its logic until enabled";

    view.Enable(true);
    EXPECT_EQ(Icon(), "ui/Gift");
    ASSERT_EQ(Click("Watch"), "");
    EXPECT_EQ(Clicks, 1);
    view.Disable();
    EXPECT_EQ(Icon(), "ui/AdVideo");
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Get<engine::Image>("Watch").Color, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f))
        << "the yellow the view gives by default";
    view.Enable(false);
    EXPECT_EQ(Icon(), "ui/AdVideo");
    EXPECT_FALSE(Loading());
}

// The label rises from 40 to 100 and is hidden when it arrives. The second press comes half way up
// and must put it back at 40 with scale 0. If a pop started from wherever the label was, it would
// climb higher with each press, and the final height of 100 would not hold.
TEST_F(RewardButtonTest, APressWhileDisabledPopsTheNotReadyLabelAndASecondRestartsIt) {
    auto& view = Make();
    view.Disable();
    ASSERT_EQ(Click("Watch"), "") << "the button stays interactable";
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(Label().ActiveSelf());
    EXPECT_EQ(LabelY(), 40.0f) << "from its authored place";
    EXPECT_EQ(Label().GetTransform().LocalScale().x, 0.0f);
    Frames(4); // 0.5 s: fully grown, half way up
    EXPECT_NEAR(Label().GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_GT(LabelY(), 40.0f);
    EXPECT_LT(LabelY(), 100.0f);
    // A second press before the first pop ends starts again from the start.
    ASSERT_EQ(Click("Watch"), "");
    EXPECT_TRUE(Label().ActiveSelf());
    EXPECT_EQ(LabelY(), 40.0f);
    EXPECT_EQ(Label().GetTransform().LocalScale().x, 0.0f);
    // Nine frames are 1.125 s. The first pop was half way after 0.5 s, so a whole one takes about
    // 1 s and has ended by now.
    Frames(9);
    EXPECT_FALSE(Label().ActiveSelf()) << "hidden once it has risen";
    EXPECT_NEAR(LabelY(), 100.0f, 1e-3f);
    EXPECT_EQ(Clicks, 0);
}
