/*
 * Checks the UI kit: layout, hit testing, buttons, fills, the joystick, particles and the draw
 * list. A test builds a small object tree on the fixture's canvas, changes it or hands pointer
 * positions straight to the event system, then reads boxes, polygons or collected draw items back,
 * with no window needed. The tests for tweens and for scripted pointer input run a real FrameLoop
 * instead, because they depend on elapsed time or on the order within a frame. Screen size and
 * input are global, so the fixture sets both before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/loop/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// A 1080x1920 screen, so canvas units equal pixels and boxes are easy to read.
struct UiFixture : ::testing::Test {
    Scene scene{"ui"};
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetSize(1080, 1920);
        // Clears keys and pointer state that an earlier test may have left behind.
        Input::Reset();
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<UiRect>();
    }
    void TearDown() override { Screen::SetSize(540, 960); }

    // A child rect anchored at the parent's bottom-left corner.
    SceneObject& Rect(const std::string& name, SceneObject* parent, Vector2 min, Vector2 size) {
        // A null parent means the fixture's canvas. With anchors and pivot all at the bottom-left,
        // min is the rect's lower corner in its parent's units.
        SceneObject& o = scene.CreateObject(name, parent ? parent : canvasObject);
        auto& r = o.AddComponent<UiRect>();
        r.AnchorMin = r.AnchorMax = {0, 0};
        r.Pivot = {0, 0};
        r.AnchoredPosition = min;
        r.SizeDelta = size;
        return o;
    }
    Button& MakeButton(const std::string& name, SceneObject* parent, Vector2 min, Vector2 size) {
        SceneObject& o = Rect(name, parent, min, size);
        // The image is the surface that a press hits; the button beside it is the handler that
        // receives it.
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    EventSystem& Events() { return scene.EnsureSystem<EventSystem>(); }
    std::string HitName(Vector2 p) {
        // Gives three kinds of answer: a plain name when a handler takes the press, a name in
        // brackets when something is hit but nothing handles it, and "-" when nothing is hit.
        UiHit hit = Events().HitTest(p);
        return hit.HandlerComponent ? hit.HandlerComponent->Name() : (hit.Target ? "(" + hit.Target->Name() + ")" : "-");
    }
};

} // namespace

TEST_F(UiFixture, HitTestingFollowsTheGroupAndOrderRules) {
    Button& under = MakeButton("Under", nullptr, {0, 0}, {500, 500});
    Button& over = MakeButton("Over", nullptr, {0, 0}, {300, 300}); // later sibling: on top
    SceneObject& hiddenPanel = Rect("Hidden", nullptr, {600, 0}, {400, 400});
    auto& hiddenGroup = hiddenPanel.AddComponent<CanvasGroup>();
    MakeButton("InHidden", &hiddenPanel, {0, 0}, {400, 400});
    SceneObject& lockedPanel = Rect("Locked", nullptr, {0, 600}, {400, 400});
    auto& lockedGroup = lockedPanel.AddComponent<CanvasGroup>();
    MakeButton("InLocked", &lockedPanel, {0, 0}, {400, 400});
    Button& shrunk = MakeButton("Shrunk", nullptr, {600, 600}, {400, 400});
    (void)under;
    (void)over;

    struct Case {
        const char* what;
        std::function<void()> setup;
        Vector2 point;
        std::string expected;
    };
    // The cases run in order on one scene and their changes add up. The last one, for example,
    // needs the 0.5 scale set by the case before it: with the pivot at (600, 600) the 400-unit
    // button then covers 600 to 800, which holds (650, 650) but not (950, 950).
    const Case cases[] = {
        {"the later sibling wins where both overlap", [] {}, {100, 100}, "Over"},
        {"the earlier sibling where only it is", [] {}, {400, 400}, "Under"},
        {"nothing outside every rect", [] {}, {1050, 1900}, "-"},
        {"a visible group's child is hit", [] {}, {700, 100}, "InHidden"},
        {"a hidden group (no raycasts) lets the press through", [&] { hiddenGroup.Alpha = 0; hiddenGroup.Interactable = false; hiddenGroup.BlocksRaycasts = false; }, {700, 100},
         "-"},
        {"a non-interactable parent group swallows the press",
         [&] { lockedGroup.Interactable = false; }, {100, 700}, "(InLocked)"},
        {"a non-blocking group lets the press reach what is below",
         [&] { lockedGroup.BlocksRaycasts = false; MakeButton("BelowLocked", nullptr, {0, 600}, {50, 50}).GetSceneObject().GetTransform().SetAsFirstSibling(); },
         {20, 620}, "BelowLocked"},
        {"scale 0 covers nothing", [&] { shrunk.GetTransform().SetLocalScale({0, 0, 1}); }, {800, 800}, "-"},
        {"scale 0.5 shrinks about the pivot", [&] { shrunk.GetTransform().SetLocalScale({0.5f, 0.5f, 1}); },
         {650, 650}, "Shrunk"},
        {"... and no longer covers its old corner", [] {}, {950, 950}, "-"},
    };
    for (const Case& c : cases) {
        c.setup();
        EXPECT_EQ(HitName(c.point), c.expected) << c.what;
    }
}

TEST_F(UiFixture, AClickIsAReleaseOverThePressedButton) {
    Button& a = MakeButton("A", nullptr, {0, 0}, {200, 200});
    Button& b = MakeButton("B", nullptr, {300, 0}, {200, 200});
    int clicksA = 0, clicksB = 0;
    a.OnClick.AddListener([&] { ++clicksA; });
    b.OnClick.AddListener([&] { ++clicksB; });
    EventSystem& es = Events();
    es.PointerDown({100, 100});
    // x = 400 is inside B, which covers 300 to 500, so neither the pressed button nor the one
    // under the release may count a click.
    es.PointerUp({400, 100}); // released over another button: no click anywhere
    EXPECT_EQ(clicksA + clicksB, 0);
    es.PointerDown({100, 100});
    es.PointerUp({150, 150});
    EXPECT_EQ(clicksA, 1);
    // The button still gets the same press and release as before, but must not report a click
    // while it is not interactable.
    a.Interactable = false;
    es.PointerDown({100, 100});
    es.PointerUp({100, 100});
    EXPECT_EQ(clicksA, 1);
    std::string why;
    // Click refuses a button that cannot be used and explains why, naming it by its path in the
    // scene.
    EXPECT_FALSE(es.Click(a, why));
    EXPECT_NE(why.find("'Canvas/A'"), std::string::npos) << why;
    EXPECT_TRUE(es.Click(b, why)) << why;
    EXPECT_EQ(clicksB, 1);
}

TEST_F(UiFixture, RuntimeListenersAreRemovableButAuthoredOnesStay) {
    Button& a = MakeButton("A", nullptr, {0, 0}, {200, 200});
    std::vector<std::string> calls;
    a.OnClick.AddPersistentListener([&] { calls.push_back("authored"); });
    // The token is the only handle to this one listener; the next one is added without keeping a
    // token and can only go with RemoveAllListeners.
    EventToken t1 = a.OnClick.AddListener([&] { calls.push_back("one"); });
    a.OnClick.AddListener([&] { calls.push_back("two"); });
    a.OnClick.Invoke();
    a.OnClick.RemoveListener(t1);
    a.OnClick.Invoke();
    a.OnClick.RemoveAllListeners();
    a.OnClick.Invoke();
    // The three calls of Invoke give three, then two, then one entry: "one" goes with its token,
    // "two" with RemoveAllListeners, and "authored" survives both.
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "one", "two", "authored", "two", "authored"}));
}

TEST_F(UiFixture, FillAmountIsClampedAndNaNIsZero) {
    SceneObject& o = Rect("Fill", nullptr, {0, 0}, {200, 100});
    Image& img = o.AddComponent<Image>();
    img.Type = ImageType::Filled;
    // NaN fails every ordered comparison, so an ordinary clamp would pass it on; it needs its own
    // case to become 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    for (auto [in, out] : cases) {
        img.SetFillAmount(in);
        EXPECT_FLOAT_EQ(img.FillAmount(), out) << in;
    }
    img.FillMethod = FillMethod::Horizontal;
    img.SetFillAmount(0.25f);
    auto poly = img.FilledPolygon();
    ASSERT_EQ(poly.size(), 4u);
    // The first two points are the ends of the bottom edge: a quarter of the 200 units is 50.
    EXPECT_FLOAT_EQ(poly[1].x - poly[0].x, 50.0f);
    img.FillOrigin = 1; // from the right
    // Filled from the right, the same 50 units begin at 200 - 50 = 150.
    EXPECT_FLOAT_EQ(img.FilledPolygon()[0].x, 150.0f);
    img.SetFillAmount(0.0f);
    // An empty fill gives no points at all, not a polygon of zero width.
    EXPECT_TRUE(img.FilledPolygon().empty());
}

TEST_F(UiFixture, RadialFillSweepsFromItsOrigin) {
    SceneObject& o = Rect("Radial", nullptr, {0, 0}, {100, 100});
    Image& img = o.AddComponent<Image>();
    img.Type = ImageType::Filled;
    img.FillMethod = FillMethod::Radial360;
    img.FillOrigin = 2; // top
    img.FillClockwise = true;
    // A quarter of a full turn is 90 degrees, so the sweep goes from the top middle to the right
    // middle of the box.
    img.SetFillAmount(0.25f);
    auto poly = img.FilledPolygon();
    ASSERT_GE(poly.size(), 3u);
    EXPECT_EQ(poly.front(), Vector2(50, 50)); // the fan's centre
    EXPECT_NEAR(poly[1].x, 50, 1e-3);         // starts at the top middle
    EXPECT_NEAR(poly[1].y, 100, 1e-3);
    EXPECT_NEAR(poly.back().x, 100, 1e-3); // a quarter clockwise ends at the right middle
    EXPECT_NEAR(poly.back().y, 50, 1e-3);
}

TEST_F(UiFixture, CanvasScalesWithTheScreen) {
    struct Case {
        int w, h;
        float match, expected;
    };
    // The reference size is 1080 x 1920. At 1080 x 960 the width ratio is 1 and the height ratio
    // 0.5; match 0 takes the first and match 1 the second. Halfway is their geometric mean, about
    // 0.707, not the average 0.75.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f}, {1080, 960, 0.0f, 1.0f},
        {1080, 960, 1.0f, 0.5f},  {1080, 960, 0.5f, std::sqrt(0.5f)},
    };
    SceneObject& o = Rect("Box", nullptr, {0, 0}, {1080, 1920});
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->MatchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h;
        // The box is read straight after the screen changes, with no frame in between, so layout
        // must follow the current size on its own.
        EXPECT_NEAR(o.GetComponent<UiRect>()->ScreenBox().Size().x, 1080 * c.expected, 1e-2f);
    }
}

TEST_F(UiFixture, StretchedRectsFollowAnchors) {
    SceneObject& panel = Rect("Panel", nullptr, {100, 100}, {400, 200});
    SceneObject& child = scene.CreateObject("Child", &panel);
    auto& r = child.AddComponent<UiRect>();
    r.Stretch();
    // On a stretched rect SizeDelta is added to the parent's size: 400 - 20 = 380 wide and 200 -
    // 20 = 180 high, centred in a panel that covers 100 to 500 and 100 to 300.
    r.SizeDelta = {-20, -20}; // 10 units of padding on every side
    UiBox b = r.ScreenBox();
    EXPECT_EQ(b.Min, Vector2(110, 110));
    EXPECT_EQ(b.Max, Vector2(490, 290));
}

TEST_F(UiFixture, JoystickFollowsDragsKeysAndItsDeadZone) {
    SceneObject& area = Rect("JoystickArea", nullptr, {0, 0}, {1080, 960});
    auto& areaImage = area.AddComponent<Image>();
    areaImage.Color.A = 0; // invisible but still a hit target
    SceneObject& bg = Rect("Background", &area, {440, 380}, {200, 200});
    auto& stick = area.AddComponent<Joystick>();
    stick.Background = bg.GetComponent<UiRect>();
    stick.DeadZone = 0.2f;
    EventSystem& es = Events();

    // The press point becomes the stick's centre: the background was laid out around (540, 480),
    // yet the drags below are measured from (300, 300).
    es.PointerDown({300, 300});
    es.PointerMove({300 + 50, 300}); // half the radius (100)
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
    // The offset (0.1, 0.1) has length 0.14, below the dead zone of 0.2, so it reads as exactly
    // zero.
    es.PointerMove({300 + 10, 300 + 10}); // inside the dead zone
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    es.PointerMove({300, 300 + 500}); // clamped to length 1
    EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-4f);
    es.PointerUp({300, 800});
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));

    Input::SetKey("d", true);
    // Keys take effect when the Input phase runs, so each change of a key is followed by one.
    es.RunPhase(FramePhase::Input);
    EXPECT_EQ(stick.Direction(), Vector2(1, 0));
    Input::SetKey("d", false);
    es.RunPhase(FramePhase::Input);
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));

    // Deactivated mid-drag: zero at once, and a later drag event does nothing.
    es.PointerDown({300, 300});
    es.PointerMove({380, 300});
    EXPECT_GT(stick.Horizontal(), 0.5f);
    area.SetActive(false);
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    // The drag ended when the area was deactivated, so neither this move nor switching the area on
    // again may bring the old direction back.
    es.PointerMove({400, 300});
    area.SetActive(true);
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
}

TEST_F(UiFixture, DrawListMultipliesGroupAlphaAndSkipsHidden) {
    SceneObject& panel = Rect("Panel", nullptr, {0, 0}, {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.Alpha = 0.5f;
    SceneObject& label = Rect("Label", &panel, {0, 0}, {400, 100});
    auto& text = label.AddComponent<Text>();
    text.SetText("CAPTURE THE FLAG!");
    // Added after the label but drawn before it, because an object's own graphics come before its
    // children's. Its alpha is 0.8 * 0.5 = 0.4.
    panel.AddComponent<Image>().Color = Color(1, 0, 0, 0.8f);
    Rect("Off", &panel, {0, 100}, {50, 50}).AddComponent<Image>().SetEnabled(false);
    // An object without a rect between the group and an image: the image still fades with it.
    SceneObject& holder = scene.CreateObject("Holder", &panel);
    Rect("Icon", &holder, {0, 200}, {50, 50}).AddComponent<Image>();
    std::vector<UiDrawItem> items;
    CollectUiDrawList(scene, items);
    ASSERT_EQ(items.size(), 3u) << "a disabled image is not drawn";
    EXPECT_NEAR(items[0].Color.A, 0.4f, 1e-5f);
    EXPECT_EQ(items[1].Text, "CAPTURE THE FLAG!");
    EXPECT_NEAR(items[2].Color.A, 0.5f, 1e-5f) << "the group's alpha passes the object without a rect";
    group.Alpha = 0;
    // The vector still holds the three items from before, so this also shows that collecting
    // replaces the old contents.
    CollectUiDrawList(scene, items);
    EXPECT_TRUE(items.empty());
}

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

TEST_F(UiFixture, FadesAndFillsRunOnTheTweenCore) {
    SceneObject& o = Rect("Bar", nullptr, {0, 0}, {100, 10});
    auto& group = o.AddComponent<CanvasGroup>();
    auto& fill = o.AddComponent<Image>();
    fill.Type = ImageType::Filled;
    fill.SetFillAmount(0);
    Time::Reset();
    FrameLoop loop;
    loop.SetScene(&scene);
    loop.AddSystem(&TweenManager::Instance());
    tween::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    tween::FillAmount(fill, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Half of the one-second tweens. One frame moves a linear tween by about 0.017, so the
    // tolerance of 0.02 allows for being one frame off.
    for (int i = 0; i < 30; ++i) loop.RunFrame(1.0 / 60);
    EXPECT_NEAR(group.Alpha, 0.5f, 0.02f);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.02f);
    // Brings the total to 70 frames, about 1.17 s, so both tweens have finished and must sit
    // exactly on their end values.
    for (int i = 0; i < 40; ++i) loop.RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    // The tween manager is global and outlives this local loop, so it is taken out before the loop
    // goes away.
    loop.RemoveSystem(&TweenManager::Instance());
}

#include "engine/render/Camera.h"
#include "engine/ui/UiParticles.h"

TEST_F(UiFixture, WorldSpaceCanvasesDrawWhereTheCameraSeesThem) {
    SceneObject& cam = scene.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    SceneObject& bar = scene.CreateObject("HealthBar");
    auto& world = bar.AddComponent<Canvas>();
    world.Mode = CanvasMode::WorldSpace;
    // 100 canvas units make one world unit, which turns 200 x 20 into 2 x 0.2.
    world.UnitsPerWorldUnit = 100;
    bar.AddComponent<UiRect>().SizeDelta = {200, 20}; // 2 x 0.2 world units around its origin
    bar.AddComponent<Image>().Color = Color(0, 1, 0, 1);
    std::vector<UiDrawItem> items;
    CollectUiDrawList(scene, items);
    ASSERT_EQ(items.size(), 1u);
    Vector2 centre = (items[0].Min + items[0].Max) * 0.5f;
    EXPECT_NEAR(centre.x, Screen::Width() / 2.0f, 1.0f) << "the bar at the world origin, straight ahead";
    EXPECT_NEAR(centre.y, Screen::Height() / 2.0f, 1.0f);
    // The bar is ten times as wide as it is high; asking for more than five times leaves room for
    // projection and rounding.
    EXPECT_GT(items[0].Max.x - items[0].Min.x, 10 * (items[0].Max.y - items[0].Min.y) / 2);
    // The camera stands at z = -10 and looks towards the origin, so z = -20 is 10 units behind it.
    bar.GetTransform().SetPosition({0, 0, -20}); // behind the camera
    CollectUiDrawList(scene, items);
    EXPECT_TRUE(items.empty());
    // World-space canvases take no pointer input.
    EXPECT_EQ(Events().HitTest({float(Screen::Width()) / 2, float(Screen::Height()) / 2}).Target, nullptr);
}

TEST_F(UiFixture, UiParticlesBurstFadeAndExpire) {
    SceneObject& o = Rect("Sparkles", nullptr, {500, 900}, {10, 10});
    auto& fx = o.AddComponent<UiParticles>();
    fx.Burst = 12;
    fx.Lifetime = 0.5f;
    fx.Duration = 0.5f;
    // Without gravity the particles fly straight, so their distance from the start is simply speed
    // times time.
    fx.Gravity = 0;
    fx.Play();
    EXPECT_EQ(fx.ParticleCount(), 12u);
    fx.Simulate(0.25f);
    std::vector<UiDrawItem> items;
    CollectUiDrawList(scene, items);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_NEAR(items[0].Color.A, 0.5f, 1e-4f) << "half its life gone, half its alpha";
    for (const UiDrawItem& dot : items) {
        // The middle of two opposite corners is the dot's centre, whichever way the dot is turned.
        // The burst starts at the rect's centre, (500, 900) plus half of its 10 x 10 size.
        Vector2 c = (dot.Points[0] + dot.Points[2]) * 0.5f;
        float d = glm::length(c - Vector2(505, 905));
        EXPECT_GE(d, 0.25f * fx.SpeedMin - 0.01f);
        EXPECT_LE(d, 0.25f * fx.SpeedMax + 0.01f);
    }
    // The age is now 0.25 + 0.3 = 0.55 s, past the lifetime of 0.5 s, so nothing may be left.
    fx.Simulate(0.3f);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(UiFixture, PointerInputReachesButtonsThroughTheFrameLoop) {
    Button& b = MakeButton("Start", nullptr, {100, 100}, {300, 200});
    int clicks = 0;
    b.OnClick.AddListener([&] { ++clicks; });
    // A window backend writes the pointer in the input phase, before the scene's event system.
    struct Mouse : IFrameSystem {
        std::vector<std::pair<Vector2, bool>> Script;
        size_t Next = 0;
        uint32_t Phases() const override { return uint32_t(FramePhase::Input); }
        void RunPhase(FramePhase) override {
            // Plays one entry per frame. Once the script has run out the pointer is no longer
            // written.
            if (Next < Script.size()) Input::SetPointer(Script[Next].first, Script[Next].second), ++Next;
        }
    } mouse;
    // Hover, press, a small drag inside the button, then release: a press that moves still counts
    // as a click if it ends on the same button.
    mouse.Script = {{{200, 200}, false}, {{200, 200}, true}, {{210, 190}, true}, {{210, 190}, false}};
    FrameLoop loop;
    loop.SetScene(&scene);
    loop.AddSystem(&mouse);
    scene.RunPendingStarts();
    // Two frames more than the script has entries, so a click repeated after the release would
    // show in the count.
    for (int i = 0; i < 6; ++i) loop.RunFrame(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    loop.RemoveSystem(&mouse);
}

TEST_F(UiFixture, AGridLayoutCentresItsRowsFromTheTopAndSkipsInactiveChildren) {
    SceneObject& panel = Rect("Panel", nullptr, {0, 0}, {1000, 1000});
    auto& grid = panel.AddComponent<GridLayout>();
    grid.CellSize = {200, 100};
    grid.Spacing = {20, 10};
    grid.Columns = 3;
    std::vector<UiRect*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(Rect("Cell" + std::to_string(i), &panel, {0, 0}, {200, 100}).GetComponent<UiRect>());
    // Cells 0, 2 and 3 now share the first row, because the columns are filled by active children
    // only.
    cells[1]->GetSceneObject().SetActive(false); // on its way out: it takes no cell
    // Row 0 is 3 * 200 + 2 * 20 = 640 wide, starts at 500 - 320 = 180 and has its first centre at
    // 280. Row 1 holds two cells, is 420 wide, starts at 290 and has its first centre at 390. Its
    // y is one cell and one gap lower: 950 - 110 = 840.
    grid.Arrange();
    // Panel centre x 500, top 1000: row 0 holds cells 0, 2, 3; row 1 cells 4 and 5, centred.
    struct Case {
        int Cell;
        Vector2 Centre;
    } cases[] = {{0, {280, 950}}, {2, {500, 950}}, {3, {720, 950}}, {4, {390, 840}}, {5, {610, 840}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cell);
        EXPECT_EQ(cells[size_t(c.Cell)]->ScreenBox().Center(), c.Centre);
    }
}
