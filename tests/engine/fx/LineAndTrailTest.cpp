/*
 * Checks how lines and trails turn their points into positions, widths and colours. Line tests set
 * points directly and read the results at once, while trail tests move an object and step frames,
 * because a trail samples its object's position once a frame. Both kinds live in the fixture's
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/fx/FxRegistry.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {
class LineTrailTest : public test::SceneFixture {};
} // namespace

TEST_F(LineTrailTest, LineWidthsAndColoursRunFromStartToEnd) {
    SceneObject& o = scene.CreateObject("Zone");
    auto& line = o.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {1, 0, 0});
    line.SetPosition(2, {2, 0, 0});
    line.SetStartWidth(1);
    line.SetEndWidth(3);
    line.SetWidthMultiplier(0.5f);
    line.SetStartColor(Color(1, 0, 0));
    line.SetEndColor(Color(0, 0, 1));
    EXPECT_FLOAT_EQ(line.WidthAt(0), 0.5f);
    // Halfway from 1 to 3 is 2, and the multiplier 0.5 makes it 1. The colour blends the same way,
    // half red and half blue.
    EXPECT_FLOAT_EQ(line.WidthAt(1), 1.0f);
    EXPECT_FLOAT_EQ(line.WidthAt(2), 1.5f);
    EXPECT_EQ(line.ColorAt(1), Color(0.5f, 0, 0.5f));
    // With three points the valid indices are 0 to 2; writing past the end throws and does not
    // grow the line.
    EXPECT_THROW(line.SetPosition(3, {}), ArgumentError);
    line.SetPositionCount(2);
    EXPECT_EQ(line.Points(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
}

TEST_F(LineTrailTest, LocalSpaceLineMovesWithItsObject) {
    SceneObject& o = scene.CreateObject("Zone");
    auto& line = o.AddComponent<LineRenderer>();
    const Vector3 pts[] = {{1, 0, 0}, {0, 0, 1}};
    line.SetPositions(pts);
    o.GetTransform().SetPosition({10, 0, 0});
    // World space is the default, so moving the object leaves the point alone. In local space the
    // same point becomes 1 + 10 = 11.
    EXPECT_EQ(line.WorldPoint(0), Vector3(1, 0, 0));
    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.WorldPoint(0), Vector3(11, 0, 0));
    // Disabling hides it from the renderer and keeps the points.
    line.SetEnabled(false);
    EXPECT_TRUE(scene.GetSystem<FxRegistry>()->LineRenderers().empty());
    EXPECT_EQ(line.PositionCount(), 2);
    line.SetEnabled(true);
    EXPECT_EQ(scene.GetSystem<FxRegistry>()->LineRenderers().size(), 1u);
}

TEST_F(LineTrailTest, TrailRecordsMovementAndForgetsOldPoints) {
    SceneObject& o = scene.CreateObject("Shell");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.SetTime(0.25f);
    trail.SetMinVertexDistance(0.5f);
    Frame();
    ASSERT_EQ(trail.PointCount(), 1);
    for (int i = 1; i <= 32; ++i) {
        o.GetTransform().SetPosition({float(i), 0, 0});
        // Each move of 1 is more than the 0.5 spacing, so every frame adds a point.
        Frame();
    }
    // 0.25 s of points at one per frame: 16 recorded plus... the newest is the head itself.
    EXPECT_EQ(trail.PointCount(), 17);
    EXPECT_EQ(trail.Points().back().Position, Vector3(32, 0, 0));
    EXPECT_FLOAT_EQ(trail.WidthAt(trail.PointCount() - 1), 1.0f); // newest at the start width
    EXPECT_LT(trail.WidthAt(0), 0.1f);                            // oldest near the end width
    // Small moves below the vertex distance add no point but the head follows.
    o.GetTransform().SetPosition({32.2f, 0, 0});
    Frame();
    EXPECT_EQ(trail.Points().back().Position, Vector3(32.2f, 0, 0));
    const int before = trail.PointCount();
    // Now 0.3 from the point at 32, still under the 0.5 spacing. Nothing is added while old points
    // may expire, so the count cannot grow.
    o.GetTransform().SetPosition({32.3f, 0, 0});
    Frame();
    EXPECT_LE(trail.PointCount(), before);
}

TEST_F(LineTrailTest, ClearDropsTheStreakBetweenShots) {
    SceneObject& o = scene.CreateObject("Bullet");
    auto& trail = o.AddComponent<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        o.GetTransform().SetPosition({float(i), 0, 0});
        Frame();
    }
    ASSERT_GT(trail.PointCount(), 1);
    o.GetTransform().SetPosition({100, 0, 0}); // back at the muzzle
    // Without this, the next frame would join the last point at 4 to the new place at 100.
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
    Frame();
    ASSERT_EQ(trail.PointCount(), 1);
    EXPECT_EQ(trail.Points()[0].Position, Vector3(100, 0, 0));
    trail.SetEmitting(false);
    o.GetTransform().SetPosition({105, 0, 0});
    // At 1/64 s a frame this is 6.25 s. With emitting off, the move to 105 adds nothing, so the
    // trail runs empty.
    Frames(400); // older than the default 5 s
    EXPECT_EQ(trail.PointCount(), 0);
}
