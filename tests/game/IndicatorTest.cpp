// The combat indicators as the templates wire them: the range circle's points, grow and shrink;
// the plain and the hiding health bars; the target circle's pop-in and pop-out; the loop that
// keeps the marker on an attack zone's current target (the game's soldiers as the targets, found
// through the real registry).
#include <string>

#include "CombatFixture.h"
#include "EnemyBuilder.h"
#include "TokenFixture.h"
#include "engine/content/ContentError.h"
#include "engine/fx/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/units/AISoldier.h"
#include "game/units/AttackZone.h"
#include "game/units/AttackZoneView.h"
#include "game/units/Health.h"
#include "game/units/NearestTargetIndicator.h"
#include "game/units/TargetCircle.h"
#include "game/units/TargetFinderService.h"

using namespace game;
using engine::Vector3;

namespace {

// Circle builds one ring and leaves its unit's zone in Zone, so a test calls it before touching
// Zone; the view it returns belongs to the scene.
class IndicatorTest : public combat_test::CombatFixture {
protected:
    IndicatorTest() { combat_test::UseGameUnits(content); }

    // A unit whose zone of range `range` is drawn by a circle of `vertices` points at `y` on its
    // child, scaled by the divider as the game's are.
    AttackZoneView& Circle(float range, int vertices, float y = 0.1f) {
        // The child's scale of 4.5 is the divider: a world radius of 9 has to be drawn at 9 / 4.5
        // = 2 in the child's own space to come out right. In the refs "." names the unit's root
        // and "Circle" its child.
        content.Template("Ringed", R"({"name": "Ringed", "components": [{"type": "AttackZone", "_range": )" +
                                       std::to_string(range) + R"(}], "children": [{"name": "Circle",
            "transform": {"scale": [4.5, 4.5, 4.5]}, "components": [{"type": "LineRenderer"},
            {"type": "AttackZoneView", "_vertices": )" +
                                       std::to_string(vertices) + R"(, "_yPosition": )" + std::to_string(y) +
                                       R"(,
             "_lineRenderer": {"ref": "Circle", "component": "LineRenderer"},
             "_attackZone": {"ref": ".", "component": "AttackZone"}, "_owner": {"ref": "."},
             "_defaultColor": [0.2, 0.8, 1, 0.9]}]}]})");
        engine::SceneObject& unit = content.Spawn("Ringed", {5, 0, 7});
        Zone = unit.GetComponent<AttackZone>();
        AttackZoneView* view = nullptr;
        // The view leaves its unit when it wakes, so the unit's children no longer hold it and the
        // whole scene is searched. The last one found wins, which is unambiguous only with one
        // ring per test.
        for (AttackZoneView* v : scene.FindObjectsOfType<AttackZoneView>())
            view = v;
        return *view;
    }
    // The radius the circle's first point is drawn at, in world units.
    static float Drawn(AttackZoneView& view) { return view.Line().GetPosition(0).z * 4.5f; }

    AttackZone* Zone = nullptr;
    combat_test::TweenClock tweens{loop};
};

TEST_F(IndicatorTest, CirclePointsLieInTheViewsOwnSpaceAtRangeOverTheDivider) {
    AttackZoneView& view = Circle(9, 4);
    Frames(1); // the zone's start step draws the range
    engine::LineRenderer& line = view.Line();
    ASSERT_EQ(line.PositionCount(), 4);
    // Range 9 over 4.5 gives radius 2. Four points stand 90 degrees apart, the first on +z and the
    // next on +x; the height stays 0.1, undivided, and the spawn point (5, 0, 7) must not show up,
    // as the points are local.
    const Vector3 expected[] = {{0, 0.1f, 2}, {2, 0.1f, 0}, {0, 0.1f, -2}, {-2, 0.1f, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line.GetPosition(i).x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(line.GetPosition(i).y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(line.GetPosition(i).z, expected[i].z, 1e-5f) << i;
    }
    EXPECT_EQ(view.GetTransform().Parent(), nullptr) << "detached when it woke";
    EXPECT_EQ(line.StartColor(), engine::Color(0.2f, 0.8f, 1, 0.9f)) << "in its colour";
    EXPECT_EQ(line.EndColor(), engine::Color(0.2f, 0.8f, 1, 0.9f));
    Zone->GetTransform().SetPosition({-3, 0, 40});
    Zone->GetTransform().SetEulerAngles({0, 90, 0});
    view.Tick(0);
    EXPECT_EQ(view.GetTransform().Position(), Vector3(-3, 0, 40)) << "it follows its owner's position";
    EXPECT_EQ(view.GetTransform().EulerAngles().y, 0) << "never its rotation";
    // 18 / 4.5 = 4, read back with no tick or frame in between, so the redraw has to happen inside
    // the range change.
    Zone->ChangeRange(18);
    EXPECT_NEAR(line.GetPosition(0).z, 4, 1e-5f) << "redrawn at every range change";
}

TEST_F(IndicatorTest, GrowDraws31TimesTo30AndShrinkDraws16ThenSwitchesTheLineOff) {
    AttackZoneView& view = Circle(30, 8);
    Frames(1);
    view.Disable();
    view.ShowLine();
    EXPECT_TRUE(view.Line().IsEnabled()) << "a show switches the line on";
    EXPECT_FLOAT_EQ(Drawn(view), 0) << "the first draw at once";
    // The draw at 0 came with the call, then frame n draws radius n, so frame 30 reaches the
    // range: 1 + 30 = 31 draws.
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        EXPECT_NEAR(Drawn(view), float(frame), 1e-4f) << "one unit per frame";
    }
    Frames(3);
    EXPECT_NEAR(Drawn(view), 30, 1e-4f) << "and there it stays";

    view.HideLine();
    EXPECT_NEAR(Drawn(view), 30, 1e-4f);
    // The shrink goes two units a frame, twice the speed of the grow: 28 after frame 1, 0 after
    // frame 15. Together with the draw at 30 that is 16 draws.
    for (int frame = 1; frame <= 15; ++frame) {
        Frames(1);
        EXPECT_NEAR(Drawn(view), 30 - 2.0f * float(frame), 1e-4f);
    }
    EXPECT_TRUE(view.Line().IsEnabled()) << "16 draws, the last at 0";
    Frames(1);
    EXPECT_FALSE(view.Line().IsEnabled()) << "off on the following frame";

    view.ShowLine();
    Frames(5);
    view.HideLine(); // a hide stops the grow: one animation at a time
    // A full shrink needed 15 steps and one more frame to switch off, so 20 frames are enough from
    // any radius up to 30; a grow still running would go on drawing past them.
    Frames(20);
    EXPECT_FALSE(view.Line().IsEnabled());
}

// A grow's frame ends with the grow's radius, although the zone redraws the full range during the
// frame's physics steps (as the tank's drive raises RangeChanged at every step).
class RangeEveryStep : public engine::Behaviour {
public:
    AttackZone* Zone = nullptr;

protected:
    // Sets the range to the value it already has: the size does not change, but the zone redraws
    // the full circle and so competes with the grow.
    void OnFixedStep() override { Zone->ChangeRange(Zone->Range()); }
};

TEST_F(IndicatorTest, AGrowingFrameEndsWithTheGrowsRadius) {
    AttackZoneView& view = Circle(30, 8);
    Object("Drive").AddComponent<RangeEveryStep>().Zone = Zone;
    Frames(1);
    view.ShowLine();
    Frames(10);
    // Ten frames at one unit each give 10. Were the physics step's redraw the last of the frame,
    // the first point would read 30.
    EXPECT_NEAR(Drawn(view), 10, 1e-4f);
}

// MakeBar builds the same hierarchy whichever bar type it is given, so both kinds run under equal
// timings. It must run first: the pointers below are null until then.
class BarTest : public IndicatorTest {
protected:
    // A unit of 100 hit points with a bar of `kind` (fades of 0.2 s, trail of 0.5 s, refill 0.4 s).
    void MakeBar(const std::string& kind) {
        // `kind` goes into the text as a component type name. References are paths from the
        // template's root, so "Bar/Front" is the front image two levels down, and both images
        // start full to match 100 of 100 points.
        content.Template("Barred", R"({"name": "Barred", "components": [
            {"type": "Health", "_currentHealthPoints": 100, "_maxHealthPoints": 100}], "children": [
            {"name": "Bar", "components": [{"type": "Canvas", "Mode": "WorldSpace"}, {"type": "UiRect"},
                {"type": "CanvasGroup"}, {"type": ")" +
                                       kind + R"(",
                "_canvasGroup": {"ref": "Bar", "component": "CanvasGroup"}, "_health": {"ref": ".", "component": "Health"},
                "_barFront": {"ref": "Bar/Front", "component": "Image"}, "_barBack": {"ref": "Bar/Back", "component": "Image"},
                "_hideDuration": 0.2, "_showDuration": 0.2, "_barBackFillDuration": 0.5, "_barFrontResetDuration": 0.4}],
             "children": [{"name": "Back", "components": [{"type": "UiRect"}, {"type": "Image", "FillAmount": 1}]},
                          {"name": "Front", "components": [{"type": "UiRect"}, {"type": "Image", "FillAmount": 1}]}]}]})");
        engine::SceneObject& unit = content.Spawn("Barred");
        Hp = unit.GetComponent<Health>();
        engine::Transform& bar = *unit.GetTransform().Find("Bar");
        Group = bar.GetSceneObject().GetComponent<engine::CanvasGroup>();
        Front = bar.Find("Front")->GetSceneObject().GetComponent<engine::Image>();
        Back = bar.Find("Back")->GetSceneObject().GetComponent<engine::Image>();
    }
    Health* Hp = nullptr;
    engine::CanvasGroup* Group = nullptr;
    engine::Image *Front = nullptr, *Back = nullptr;
};

TEST_F(BarTest, PlainBarJumpsInFrontTrailsBehindAndRefillsBothAfterAReset) {
    MakeBar("HealthBar");
    EXPECT_FLOAT_EQ(Group->Alpha, 1) << "always visible";
    Hp->Damage(40);
    EXPECT_FLOAT_EQ(Front->FillAmount(), 0.6f) << "at once";
    EXPECT_FLOAT_EQ(Back->FillAmount(), 1);
    Seconds(0.25);
    EXPECT_GT(Back->FillAmount(), 0.6f);
    EXPECT_LT(Back->FillAmount(), 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Back->FillAmount(), 0.6f) << "trailed in 0.5 s";
    Hp->ResetHealthPoints();
    EXPECT_FLOAT_EQ(Front->FillAmount(), 0.6f) << "a refill runs, not jumps";
    Seconds(0.45);
    EXPECT_FLOAT_EQ(Front->FillAmount(), 1);
    EXPECT_FLOAT_EQ(Back->FillAmount(), 1);
    EXPECT_FLOAT_EQ(Group->Alpha, 1);
}

TEST_F(BarTest, HidingBarShowsFromTheFirstHitAndHidesAtDeathOrARefill) {
    MakeBar("HidingHealthBar");
    EXPECT_FLOAT_EQ(Group->Alpha, 0) << "invisible until hurt";
    Hp->Damage(30);
    // Each wait of 0.25 s in this test covers a whole 0.2 s fade with a little to spare, so the
    // alpha is read at rest, at 0 or 1.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Group->Alpha, 1) << "the first hit fades it in";
    Hp->ResetHealthPoints();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Group->Alpha, 0) << "healed to full, it hides";
    Hp->Damage(30);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Group->Alpha, 1);
    Hp->Damage(100);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Group->Alpha, 0) << "the killing hit fades it out";
    EXPECT_FLOAT_EQ(Front->FillAmount(), 0);
}

TEST_F(BarTest, ABarWithoutItsHealthFailsToLoadNamingTheField) {
    // Every reference but _health is given, so that field is the one the loader has to complain
    // about.
    content.Template("Unfed",
                     R"({"name": "Unfed", "components": [{"type": "CanvasGroup"}, {"type": "HealthBar",
        "_canvasGroup": {"ref": ".", "component": "CanvasGroup"}, "_barFront": {"ref": ".", "component": "Image"},
        "_barBack": {"ref": ".", "component": "Image"}}, {"type": "UiRect"}, {"type": "Image"}]})");
    try {
        content.Store().Template("Unfed");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("_health: the field is not set"), std::string::npos) << e.what();
    }
}

TEST_F(BarTest, ABarSwitchedOffAndOnHearsItsHealthOnce) {
    MakeBar("HidingHealthBar");
    engine::SceneObject& bar = Group->GetSceneObject();
    bar.SetActive(false);
    bar.SetActive(true);
    Hp->Damage(50);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Group->Alpha, 1);
    bar.SetActive(false);
    // Health falls from 50 to 40 points. The front image jumps at once when a bar listens, so
    // reading 0.5 instead of 0.4 is proof enough without waiting.
    Hp->Damage(10);
    EXPECT_FLOAT_EQ(Front->FillAmount(), 0.5f) << "a bar switched off does not listen";
}

// The helpers look the circle up by name on each call. It starts inactive, so they rely on lookups
// that also find inactive children, and they may be called only while the soldier's object exists.
class MarkerTest : public IndicatorTest {
protected:
    AISoldier& Soldier(Vector3 at) {
        engine::SceneObject& o = content.Spawn("units/RedSoldier", at);
        return *o.GetComponent<AISoldier>();
    }
    static TargetCircle& CircleOf(AISoldier& s) {
        return *s.GetTransform().Find("TargetCircle")->GetSceneObject().GetComponent<TargetCircle>();
    }
    static bool Shown(AISoldier& s) {
        return s.GetTransform().Find("TargetCircle")->GetSceneObject().ActiveSelf();
    }
    static float Scale(AISoldier& s) { return s.GetTransform().Find("TargetCircle")->LocalScale().x; }
};

TEST_F(MarkerTest, CirclePopsInWithAnOvershootAndShrinksAwayToInactive) {
    AISoldier& s = Soldier({});
    EXPECT_FALSE(Shown(s)) << "inactive until shown";
    TargetCircle& circle = CircleOf(s);
    circle.Show();
    EXPECT_TRUE(Shown(s));
    EXPECT_FLOAT_EQ(Scale(s), 0);
    float most = 0;
    for (int i = 0; i < 20; ++i) {
        // The peak lies between start and end, so the scale is sampled every frame; the final
        // value alone would never show the overshoot.
        Frames(1);
        most = std::max(most, Scale(s));
    }
    EXPECT_GT(most, 1.01f) << "a slight overshoot";
    EXPECT_FLOAT_EQ(Scale(s), 1);
    Seconds(0.1);
    circle.Show(); // a second show restarts the pop-in from 0
    EXPECT_FLOAT_EQ(Scale(s), 0);
    Seconds(0.4);
    // The call itself leaves the scale at 1. The circle is still active after 0.1 s and no longer
    // after 0.25 s, so the object goes inactive at the end of the shrink, not at its start.
    circle.Hide();
    EXPECT_FLOAT_EQ(Scale(s), 1);
    Seconds(0.1);
    EXPECT_LT(Scale(s), 1);
    EXPECT_TRUE(Shown(s));
    Seconds(0.15);
    EXPECT_FALSE(Shown(s)) << "inactive once shrunk";
}

TEST_F(MarkerTest, NearestTargetLoopMovesTheMarkerWithTheZonesTarget) {
    TargetFinderService registry;
    AISoldier& a = Soldier({0, 0, 10});
    AISoldier& b = Soldier({0, 0, 60});
    registry.AddEnemyArmy({&a, &b});
    content.Template("Watcher", R"({"name": "Watcher", "components": [
        {"type": "AttackZone", "_enemyTeam": "Enemy", "_range": 30},
        {"type": "NearestTargetIndicator", "_attackZone": {"ref": ".", "component": "AttackZone"}}]})");
    auto& loop = *content.Spawn("Watcher").GetComponent<NearestTargetIndicator>();
    Seconds(0.15);
    EXPECT_EQ(loop.Marked(), &a);
    EXPECT_TRUE(Shown(a));
    // Longer than the 0.35 s allowed below for a change of target, so the loop has looked again
    // meanwhile; a repeated Show would have set the scale back to 0.
    Seconds(0.5);
    EXPECT_EQ(Scale(a), 1) << "the same target: its pop-in is not restarted";

    a.GetTransform().SetPosition({0, 0, 70});
    b.GetTransform().SetPosition({0, 0, 5});
    Seconds(0.35); // the zone's search, then the loop's
    EXPECT_EQ(loop.Marked(), &b);
    EXPECT_TRUE(Shown(b));
    Seconds(0.3);
    EXPECT_FALSE(Shown(a)) << "A's circle shrank away";

    b.GetTransform().SetPosition({0, 0, 90}); // out of range: the marker comes off
    Seconds(0.35);
    EXPECT_EQ(loop.Marked(), nullptr);
    Seconds(0.3);
    EXPECT_FALSE(Shown(b));

    b.GetTransform().SetPosition({0, 0, 5});
    Seconds(0.35);
    ASSERT_EQ(loop.Marked(), &b);
    b.Damage(1e6f); // a marked target that dies is forgotten; its marker goes with its object
    Seconds(0.35);
    EXPECT_EQ(loop.Marked(), nullptr);

    loop.GetSceneObject().SetActive(false); // disabled, the loop ends
    // A has stood at z 70 since the swap; it comes back into range while the loop is off, so only
    // a loop that starts again can mark it.
    a.GetTransform().SetPosition({0, 0, 5});
    loop.GetSceneObject().SetActive(true); // and begins again at once
    Seconds(0.25);
    EXPECT_EQ(loop.Marked(), &a);
}

TEST_F(MarkerTest, ATargetWithoutAMarkerIsMarkedWithoutOne) {
    // A target with no TargetCircle child: the loop must report it as marked although there is
    // nothing to show.
    combat_test::TestTarget& bare = Object("Bare", {0, 0, 5}).AddComponent<combat_test::TestTarget>();
    content.Template("Watcher", R"({"name": "Watcher", "components": [
        {"type": "AttackZone", "_enemyTeam": "Enemy", "_range": 30},
        {"type": "NearestTargetIndicator", "_attackZone": {"ref": ".", "component": "AttackZone"}}]})");
    TargetFinderService registry;
    registry.AddEnemyArmy({&bare});
    auto& loop = *content.Spawn("Watcher").GetComponent<NearestTargetIndicator>();
    Seconds(0.15);
    EXPECT_EQ(loop.Marked(), &bare);
    engine::Destroy(bare.GetSceneObject()); // gone: held by Ref, it counts as none
    // The registry still lists the destroyed target, so it is emptied before any further frame
    // lets the zone search it.
    registry.ClearAll();
    Seconds(0.35);
    EXPECT_EQ(loop.Marked(), nullptr);
}

} // namespace
