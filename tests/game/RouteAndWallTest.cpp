// The segment's route with its cursor and the rock walls that close a segment.
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/SegmentFixture.h"

using namespace game;
using segmenttest::SegmentFixture;

namespace {

// One segment built from a template with `points` route points (z 5, 15, 25, ...).
class Built : public SegmentFixture {
protected:
    GameEnvironment& Segment(int points = 4, int rocks = 2) {
        Write("T", segmenttest::SegmentJson(0, 100, points, rocks));
        Environments.push_back(Content().Template("T").GetComponent<GameEnvironment>());
        auto& c = scene.EnsureSystem<engine::di::Container>();
        c.BindInstance(Environments).ToSelf();
        c.Bind<EnvironmentFactory>().ToInterfaces();
        BindArmyServices(c);
        c.Start();
        auto& factory = c.Resolve<IEnvironmentFactory>();
        factory.Load();
        return factory.Create(0, nullptr);
    }
};

using Route = Built;

TEST_F(Route, SetPathIndexMakesThatPointCurrentAndNextRunsToTheLast) {
    Waypath& route = Segment(4).TankWaypath();
    EXPECT_EQ(route.GetPathIndex(), 0);
    route.SetPathIndex(2);
    EXPECT_EQ(route.GetPathIndex(), 2);
    EXPECT_FLOAT_EQ(route.CurrentPath().Position().z, 25);
    EXPECT_TRUE(route.HasNextPath());
    EXPECT_FLOAT_EQ(route.NextWaypath().Position().z, 35);
    EXPECT_FALSE(route.HasNextPath());
    EXPECT_THROW(route.NextWaypath(), engine::InvalidOperationError);
    EXPECT_EQ(route.GetPathIndex(), 3) << "a refused advance leaves the cursor";
    route.SetPathIndex(0);
    EXPECT_EQ(route.GetPathIndex(), 0);
    EXPECT_THROW(route.SetPathIndex(4), engine::ArgumentError);
    EXPECT_THROW(route.SetPathIndex(-1), engine::ArgumentError);
    route.SetPathIndex(3);
    route.ResetWaypath();
    EXPECT_EQ(route.GetPathIndex(), 0);
}

// What the tank does at each step of its drive (and the helicopter at each step of its flight):
// the cursor moves on within 1.0 of the current point; the step on which the cursor reaches the
// last point still heads for it; the step after, the drive is over.
struct CursorCase {
    const char* Name;
    int Points;
    int Cursor;
    float Behind; // how far behind the current point the follower stands
    int CursorAfter;
    bool Driving; // the follower heads for the current point this step
};

class CursorRule : public Built, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorRule, AdvancesWithinOneAndTheLastPointOnlyEndsTheDrive) {
    const CursorCase& c = GetParam();
    Waypath& route = Segment(c.Points).TankWaypath();
    route.SetPathIndex(c.Cursor);
    engine::Vector3 at = route.CurrentPath().Position() - engine::Vector3(0, 0, c.Behind);
    EXPECT_EQ(AdvanceRouteCursor(route, at), c.Driving);
    EXPECT_EQ(route.GetPathIndex(), c.CursorAfter);
}

INSTANTIATE_TEST_SUITE_P(Segments, CursorRule,
                         ::testing::Values(CursorCase{"FarStays", 4, 0, 5.0f, 0, true},
                                           CursorCase{"JustOutsideStays", 4, 0, 1.01f, 0, true},
                                           CursorCase{"AtOneAdvances", 4, 0, 1.0f, 1, true},
                                           CursorCase{"OnThePointAdvances", 4, 1, 0.0f, 2, true},
                                           CursorCase{"ReachingTheLastStillHeadsForIt", 4, 2, 0.5f, 3, true},
                                           CursorCase{"OnTheLastAlreadyEnded", 4, 3, 50.0f, 3, false},
                                           CursorCase{"OnePointRouteEndsAtOnce", 1, 0, 50.0f, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

using Wall = Built;

TEST_F(Wall, HideShrinksTheRocksOverTwoSecondsWithTheColliderOffAtOnce) {
    RockWall& wall = Segment().NextLevelRockWall();
    auto* collider = wall.GetComponent<engine::BoxCollider>();
    engine::SceneObject& rock0 = wall.GetSceneObject().GetTransform().Find("Rock0")->GetSceneObject();
    engine::SceneObject& rock1 = wall.GetSceneObject().GetTransform().Find("Rock1")->GetSceneObject();
    int hidden = 0;
    wall.Hide([&] { ++hidden; });
    EXPECT_FALSE(collider->IsEnabled()) << "open from the call on";
    FrameDelta = 0.5;
    Frames(3);
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(rock1.GetTransform().LocalScale().x, 0.0f) << "still on the way down";
    EXPECT_LT(rock1.GetTransform().LocalScale().x, 1.0f);
    Frames(2);
    EXPECT_EQ(hidden, 1) << "once, when the 2 s are over";
    EXPECT_EQ(rock0.GetTransform().LocalScale(), engine::Vector3(0));
    EXPECT_EQ(rock1.GetTransform().LocalScale(), engine::Vector3(0));
    EXPECT_TRUE(wall.GetSceneObject().ActiveSelf()) << "the wall's object stays active";
    Frames(4);
    EXPECT_EQ(hidden, 1);

    wall.Show();
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_EQ(rock0.GetTransform().LocalScale(), engine::Vector3(0)) << "the rocks are not restored";
    wall.Hide(nullptr); // no callback: nothing to call
    Frames(5);
    EXPECT_FALSE(collider->IsEnabled());
}

TEST_F(Wall, ShowActivatesAnInactiveWallWithItsCollider) {
    RockWall& wall = Segment().CurrentLevelRockWall();
    EXPECT_FALSE(wall.GetSceneObject().ActiveSelf()) << "authored down";
    wall.Show();
    EXPECT_TRUE(wall.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(wall.GetComponent<engine::BoxCollider>()->IsActiveAndEnabled());
}

} // namespace
