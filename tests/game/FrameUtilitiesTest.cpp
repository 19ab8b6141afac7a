/*
 * Exercises the timer, the shared waits and the turning helpers without a frame loop. The timer is
 * driven by hand with chosen deltas, so each test decides exactly when the length is reached. The
 * turning tests share a fixture with one object in a scene, turn it and read its rotation back in
 * degrees.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/Timer.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Yielder.h"

using namespace game;
using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

TEST(Timer, CompletesWhenElapsedReachesItsLength) {
    Timer t;
    int completed = 0;
    t.Completed.Subscribe([&] { ++completed; });
    t.Start(1.0f);
    t.Tick(0.5f);
    EXPECT_EQ(completed, 0);
    t.Tick(0.5f); // reaching the length is enough
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsStarted);
    t.Tick(5.0f); // stopped: nothing changes
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t.ElapsedTime, 1.0f);
}

// A timer that ignored zero deltas would never finish here.
TEST(Timer, ZeroLengthCompletesOnTheNextTickEvenWithZeroDelta) {
    Timer t;
    int completed = 0;
    t.Completed.Subscribe([&] { ++completed; });
    t.Start(0.0f);
    t.Tick(0.0f);
    EXPECT_EQ(completed, 1);
}

TEST(Timer, StopKeepsElapsedAndRaisesNothing) {
    Timer t;
    int completed = 0;
    t.Completed.Subscribe([&] { ++completed; });
    t.Start(2.0f);
    t.Tick(0.75f);
    t.Stop();
    t.Tick(10.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(t.ElapsedTime, 0.75f);
}

// The handler's Start must survive the Tick that raised Completed, so the timer can't clear its
// state after raising. The last two ticks, 0.9f and 0.1f, add up to 1.0f in float and complete the
// second run.
TEST(Timer, RestartFromInsideCompletedRunsAgainFromZero) {
    Timer t;
    int completed = 0;
    t.Completed.Subscribe([&] {
        ++completed;
        t.Start(1.0f);
    });
    t.Start(1.0f);
    t.Tick(1.5f); // overshoot is not carried
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsStarted);
    EXPECT_FLOAT_EQ(t.ElapsedTime, 0.0f);
    t.Tick(0.9f);
    EXPECT_EQ(completed, 1);
    t.Tick(0.1f);
    EXPECT_EQ(completed, 2);
}

// Compares addresses, so equal durations must return the same object and not just an equal one.
TEST(Yielder, SharesOneWaitPerExactDuration) {
    EXPECT_EQ(&Yielder::WaitForSeconds(0.5f), &Yielder::WaitForSeconds(0.5f));
    EXPECT_NE(&Yielder::WaitForSeconds(0.5f), &Yielder::WaitForSeconds(0.50001f));
    EXPECT_FLOAT_EQ(Yielder::WaitForSeconds(0.25f).Seconds(), 0.25f);
    EXPECT_EQ(&Yielder::FixedUpdate(), &Yielder::FixedUpdate());
}

namespace {
struct TurnFixture : ::testing::Test {
    engine::Scene scene;
    // Must stay below scene: members are initialised in the order they are declared, and this one
    // uses the scene.
    engine::Transform& t = scene.CreateObject("turner").GetTransform();
};
float Yaw(const engine::Transform& t) { return math::EulerAngles(t.Rotation()).y; }
} // namespace

TEST_F(TurnFixture, LookAtXZIgnoresHeightAndDegenerateDirections) {
    TransformExtensions::LookAtXZ(t, Vector3(5, 100, 0));
    EXPECT_NEAR(Yaw(t), 90.0f, 1e-3f);
    EXPECT_NEAR(math::EulerAngles(t.Rotation()).x, 0.0f, 1e-3f);
    // Points straight above, below or at the object give no direction on the ground. The rotation
    // then becomes identity; the first pass starts from a yaw of 90, so keeping the old one would
    // fail.
    const Vector3 degenerate[] = {Vector3(0, 10, 0), Vector3(0, -3, 0), Vector3(0, 0, 0)};
    for (const Vector3& p : degenerate) {
        TransformExtensions::LookAtXZ(t, p);
        EXPECT_NEAR(math::Angle(t.Rotation(), math::Identity()), 0.0f, 1e-3f);
    }
}

TEST_F(TurnFixture, BoundedTurnsStepAlongTheShortestArc) {
    struct Case {
        // Angles in degrees; speed is the largest turn for one call. From 350 towards 10 the short
        // way is 20, so a step of 15 ends at 365, which is 5.
        float from, to, speed, expected;
    };
    const Case cases[] = {
        {0, 90, 30, 30},    // a partial step
        {0, 90, 90, 90},    // exactly the remaining angle lands on the target
        {0, 90, 500, 90},   // more than enough lands on the target
        {10, 350, 5, 5},    // the short way round crosses 0
        {350, 10, 15, 5},   // and back
        {0, 179, 10, 10},
    };
    for (const Case& c : cases) {
        t.SetRotation(math::Euler(0, c.from, 0));
        Vector3 target = Vector3(std::sin(c.to * math::Deg2Rad), 0, std::cos(c.to * math::Deg2Rad)) * 10.0f;
        TransformExtensions::LookAtXZ(t, target, c.speed);
        // Compared as a wrapped difference, so that 359.99 and 0 count as close.
        EXPECT_NEAR(math::DeltaAngle(Yaw(t), c.expected), 0.0f, 0.05f) << c.from << "->" << c.to;
        Quaternion q = t.Rotation();
        EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
    }
}

// A point 10 below and 10 ahead lies 45 degrees down, which is a positive x angle. The large speed
// reaches it in one call.
TEST_F(TurnFixture, LookAtSmoothIncludesPitch) {
    TransformExtensions::LookAtSmooth(t, Vector3(0, -10, 10), 1000.0f);
    EXPECT_NEAR(math::EulerAngles(t.Rotation()).x, 45.0f, 1e-2f);
}
