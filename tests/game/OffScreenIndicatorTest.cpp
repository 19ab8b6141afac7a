// The off-screen target indicator: the edge placement on a 1920 x 1080 screen in single and double
// precision, and the indicator as the game's canvas holds it (the game's arrow template, a real
// camera, markers placed around it): the distance labels, arrows switched off on screen, one
// arrow per marker while several cross the border, arrows given back at disabling, and the
// geometry following the screen's size.
#include <string>

#include "CombatFixture.h"
#include "engine/loop/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ArrowObjectPool.h"
#include "game/ui/Indicator.h"
#include "game/ui/OffScreenIndicator.h"
#include "game/ui/OffScreenIndicatorCore.h"
#include "game/ui/TargetPointer.h"

using engine::Vector3;
using Vantrel::OffScreenIndicator::OffScreenIndicatorCore;
using namespace game;

namespace {

struct EdgeCase {
    const char* Name;
    // A negative z means the point is behind the camera, where the projection comes out mirrored.
    // Pixels count from the lower left, with y going up.
    glm::dvec3 Screen; // a projected point, in pixels
    glm::dvec2 Arrow;
    // Measured from +x toward +y, so the top edge is 90 and the bottom edge -90.
    double Degrees;
};

class EdgePlacement : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgePlacement, LandsOnTheBorderTurnedTowardTheObject) {
    const EdgeCase& c = GetParam();
    // The centre is half of 1920 x 1080 and the bounds are 90 % of that half: 0.9 * 960 = 864 and
    // 0.9 * 540 = 486. The right border therefore lies at 960 + 864 = 1824.
    const glm::dvec3 centre{960, 540, 0}, bounds{864, 486, 0};
    glm::dvec3 d = c.Screen;
    double dAngle = 0;
    // Both variants overwrite the point and the angle passed in, so the same screen point is
    // copied for each. Single precision gets a wider tolerance, because these values run into the
    // thousands.
    OffScreenIndicatorCore::PlaceOnBorder<double>(d, dAngle, centre, bounds);
    Vector3 f = Vector3(c.Screen);
    float fAngle = 0;
    OffScreenIndicatorCore::GetArrowIndicatorPositionAndAngle(f, fAngle, Vector3(centre), Vector3(bounds));
    EXPECT_NEAR(d.x, c.Arrow.x, 1e-6) << "double";
    EXPECT_NEAR(d.y, c.Arrow.y, 1e-6) << "double";
    // Mirrored, a ray along -x may come out as -180 degrees: the same heading as 180.
    auto heading = [](double degrees) { return std::remainder(degrees, 360.0); };
    EXPECT_NEAR(std::abs(heading(glm::degrees(dAngle) - c.Degrees)), 0, 1e-6) << "double";
    EXPECT_NEAR(f.x, c.Arrow.x, 1e-3) << "single";
    EXPECT_NEAR(f.y, c.Arrow.y, 1e-3) << "single";
    EXPECT_NEAR(std::abs(heading(glm::degrees(fAngle) - c.Degrees)), 0, 1e-3) << "single";
    EXPECT_EQ(f.z, 0);
}

// The diagonal point is 1000 off in both axes, so its ray meets the top at 486 before the side at
// 864 and lands at (960 + 486, 540 + 486). A point behind at +2000 is flipped and goes to the left
// edge. One behind and exactly on the axis has no direction at all and is sent to the bottom.
INSTANTIATE_TEST_SUITE_P(Table, EdgePlacement,
                         ::testing::Values(EdgeCase{"right", {3000, 540, 5}, {1824, 540}, 0},
                                           EdgeCase{"left", {-500, 540, 5}, {96, 540}, 180},
                                           EdgeCase{"above", {960, 5000, 5}, {960, 1026}, 90},
                                           EdgeCase{"below", {960, -5000, 5}, {960, 54}, -90},
                                           EdgeCase{"diagonal", {1960, 1540, 5}, {1446, 1026}, 45},
                                           EdgeCase{"behind_mirrored", {2960, 540, -5}, {96, 540}, 180},
                                           EdgeCase{"behind_on_the_axis", {960, 540, -5}, {960, 54}, -90}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Points exactly on the screen's border or at zero depth count as not visible, so an arrow is
// shown for them.
TEST(OffScreenVisibility, StrictlyInsideAndInFront) {
    EXPECT_TRUE(OffScreenIndicatorCore::IsTargetVisible({1, 1, 0.1f}, 1920, 1080));
    EXPECT_FALSE(OffScreenIndicatorCore::IsTargetVisible({0, 540, 1}, 1920, 1080));
    EXPECT_FALSE(OffScreenIndicatorCore::IsTargetVisible({1920, 540, 1}, 1920, 1080));
    EXPECT_FALSE(OffScreenIndicatorCore::IsTargetVisible({960, 1080, 1}, 1920, 1080));
    EXPECT_FALSE(OffScreenIndicatorCore::IsTargetVisible({960, 540, 0}, 1920, 1080)) << "not in front";
}

class OffScreenTest : public combat_test::CombatFixture {
protected:
    OffScreenTest() {
        // The screen size is global state, which is why the destructor sets another one for the
        // tests that follow. It matches the canvas's reference resolution, so canvas units equal
        // pixels until a test resizes the screen.
        engine::Screen::SetSize(1920, 1080);
        content.CopyFromGame("templates/ui/EdgeArrow.json");
        // Placed one unit behind the commander and looking along +z, so a marker at (0, 0, 20) is
        // in view, while (100, 0, 1) is far off to the right.
        Camera = &Object("Camera", {0, 0, -1}).AddComponent<engine::Camera>();
        content.Load(scene, R"({"objects": [
            {"name": "Commander", "transform": {"position": [0, 0, 0]}},
            {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1920, 1080]}, {"type": "UiRect"}],
             "children": [{"name": "Indicator", "components": [
                {"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                {"type": "OffScreenIndicator", "commander": {"ref": "Commander"}},
                {"type": "ArrowObjectPool", "pooledObject": {"template": "ui/EdgeArrow", "component": "Indicator"},
                 "pooledAmount": 1}]}]}]})");
        Indicator = scene.FindObjectOfType<OffScreenIndicator>();
        Frames(1);
    }
    ~OffScreenTest() override { engine::Screen::SetSize(540, 960); }

    TargetPointer& Marker(Vector3 at, const std::string& fields = "") {
        engine::SceneObject& o = Object("Marked", at);
        // The object is switched off while its pointer is being attached, so the pointer comes
        // alive once, with its parent and fields settled.
        o.SetActive(false);
        // Markers may carry different fields, so each gets a template name of its own from the
        // counter.
        content.Template("Pointer" + std::to_string(++_markers),
                         R"({"name": "P", "components": [{"type": "TargetPointer")" +
                             (fields.empty() ? "" : ", " + fields) + "}]}");
        engine::SceneObject& pointer =
            content.Spawn("Pointer" + std::to_string(_markers), at, &o.GetTransform());
        o.SetActive(true);
        return *pointer.GetComponent<TargetPointer>();
    }
    // Null until the marker has first needed an arrow. Label and Place dereference it unchecked,
    // so tests assert it before using them.
    static game::Indicator* ArrowOf(TargetPointer& m) { return m.Indicator.Get(); }
    static std::string Label(TargetPointer& m) { return ArrowOf(m)->Label().Value; }
    static engine::Vector2 Place(TargetPointer& m) {
        return ArrowOf(m)->GetSceneObject().GetComponent<engine::UiRect>()->AnchoredPosition;
    }
    // The pointer is a child of the marked object, so the parent is moved and the pointer goes
    // along.
    static void MoveTo(TargetPointer& m, Vector3 at) { m.GetTransform().Parent()->SetPosition(at); }

    engine::Camera* Camera = nullptr;
    OffScreenIndicator* Indicator = nullptr;

private:
    int _markers = 0;
};

// The commander stands just before the camera; the marked objects lie to his right, off screen.
struct LabelCase {
    const char* Name;
    // Distance along x from the commander at the origin.
    float Distance;
    std::string Label;
    std::string Fields = "";
};

class DistanceLabel : public OffScreenTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(DistanceLabel, ReadsWholeMetresFrom15UnitsOut) {
    const LabelCase& c = GetParam();
    TargetPointer& m = Marker({c.Distance, 0, 0}, c.Fields);
    Frames(1);
    ASSERT_NE(ArrowOf(m), nullptr);
    EXPECT_TRUE(ArrowOf(m)->IsActive());
    EXPECT_EQ(Label(m), c.Label);
}

// The number is the distance less 15, cut and not rounded: 514.9 leaves 499.9 and reads 499. From
// 500 on the label changes to "500+ m". At 14 the label is empty, while 14.5 still reads "0 m".
INSTANTIATE_TEST_SUITE_P(
    Table, DistanceLabel,
    ::testing::Values(LabelCase{"at_100", 100, "85 m"}, LabelCase{"at_86", 86, "71 m"},
                      LabelCase{"at_514_9", 514.9f, "499 m"}, LabelCase{"at_515", 515, "500+ m"},
                      LabelCase{"at_14", 14, ""}, LabelCase{"at_14_5_keeps_the_templates_text", 14.5f, "0 m"},
                      LabelCase{"no_distance_text", 100, "", R"("_needDistanceText": false)"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OffScreenTest, AnArrowAtTheRightEdgeInTheMarkersColourAndNoneOnScreen) {
    ASSERT_EQ(ArrowObjectPool::current->PooledObjects().size(), 1u);
    EXPECT_FALSE(ArrowObjectPool::current->PooledObjects()[0]->GetSceneObject().ActiveSelf())
        << "the pool's arrows wait switched off";
    TargetPointer& m = Marker({100, 0, 1}, R"("_targetColor": [0, 0.5, 1, 1])");
    Frames(1);
    ASSERT_NE(ArrowOf(m), nullptr);
    EXPECT_NEAR(Place(m).x, 1824, 0.5f) << "at 90 % of the half width right of the centre";
    EXPECT_NEAR(Place(m).y, 540, 2);
    EXPECT_NEAR(ArrowOf(m)->GetTransform().LocalEulerAngles().z, 0, 0.5f);
    EXPECT_EQ(ArrowOf(m)->Image().Color, engine::Color(0, 0.5f, 1, 1));
    // Coming into view switches the arrow off but leaves it with its marker, so the same arrow can
    // be switched on again further down.
    MoveTo(m, {0, 0, 20}); // in view
    Frames(1);
    ASSERT_NE(ArrowOf(m), nullptr) << "it keeps its arrow";
    EXPECT_FALSE(ArrowOf(m)->IsActive()) << "switched off while on screen";
    EXPECT_FALSE(ArrowOf(m)->GetSceneObject().ActiveSelf());
    // Straight up the arrow meets the top border at 540 + 486 = 1026, and its rotation about z
    // turns from 0 to 90.
    MoveTo(m, {0, 100, 1}); // above
    Frames(1);
    EXPECT_TRUE(ArrowOf(m)->IsActive());
    EXPECT_NEAR(Place(m).y, 1026, 0.5f);
    EXPECT_NEAR(ArrowOf(m)->GetTransform().LocalEulerAngles().z, 90, 0.5f);
}

TEST_F(OffScreenTest, OneArrowPerMarkerWhileSeveralCrossTheBorder) {
    TargetPointer& a = Marker({100, 0, 1});
    TargetPointer& b = Marker({0, 0, 20});
    TargetPointer& c = Marker({0, 0, 30});
    Frames(1);
    ASSERT_NE(ArrowOf(a), nullptr);
    EXPECT_EQ(ArrowOf(b), nullptr) << "on screen, nothing taken";
    // The pool holds one arrow at this point, and it is A's. If being switched off made it free, B
    // would be given it in the same frame and two markers would share an arrow.
    MoveTo(a, {0, 0, 25}); // A comes into view: its arrow goes off but stays A's
    MoveTo(b, {-100, 0, 1});
    Frames(1);
    ASSERT_NE(ArrowOf(b), nullptr);
    EXPECT_NE(ArrowOf(b), ArrowOf(a)) << "B does not take A's switched-off arrow";
    // Now A needs its own arrow again in the same frame as C needs its first, so the three must
    // end up with three different ones.
    MoveTo(a, {0, -100, 1});
    MoveTo(c, {100, 0, 1});
    Frames(1);
    EXPECT_NE(ArrowOf(c), ArrowOf(a));
    EXPECT_NE(ArrowOf(c), ArrowOf(b));
    for (TargetPointer* m : {&a, &b, &c})
        EXPECT_TRUE(ArrowOf(*m)->IsActive());

    // Kept in a local because the marker lets go of its arrow when disabled, and ArrowOf would
    // then give null.
    game::Indicator* freed = ArrowOf(a);
    a.GetSceneObject().SetActive(false); // disabled: the arrow goes back, switched off
    EXPECT_FALSE(freed->IsActive());
    EXPECT_EQ(ArrowOf(a), nullptr);
    EXPECT_EQ(Indicator->Targets().size(), 2u);
    TargetPointer& d = Marker({-100, 0, 1});
    // B, C and D are off screen now. D is served by the freed arrow, so the pool stays at three
    // instead of growing to four.
    Frames(1);
    EXPECT_EQ(ArrowOf(d), freed) << "a freed arrow serves the next marker";
    EXPECT_EQ(ArrowObjectPool::current->PooledObjects().size(), 3u)
        << "three markers off screen at most: three arrows";
}

TEST_F(OffScreenTest, TheGeometryFollowsTheScreensSize) {
    TargetPointer& m = Marker({100, 0, 1});
    Frames(1);
    engine::Screen::SetSize(1000, 800);
    Frames(1);
    const float scale = scene.FindObjectOfType<engine::Canvas>()->ScaleFactor();
    // The new centre is 500 and 90 % of the half width is 450, which makes 950. AnchoredPosition
    // is in canvas units, so it is multiplied by the scale factor to compare in pixels.
    EXPECT_NEAR(Place(m).x * scale, 950, 1) << "90 % right of the new centre, in the canvas's units";
    EXPECT_NEAR(Place(m).y * scale, 400, 2);
}

} // namespace
