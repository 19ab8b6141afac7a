// The three movement variants, built from templates as units carry them, through the real frame
// loop: physics velocity and yaw-only turns, the physics move-to-point (at once when near,
// replaced by a second one, ended at rest when its point is freed), the transform step toward a
// point and its tweened move-to-point, and the navigation agent walking round a box.
#include "CombatFixture.h"
#include "engine/core/Errors.h"
#include "engine/loop/TaskScheduler.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenManager.h"
#include "game/units/NavMeshMovement.h"
#include "game/units/PhysicsMovement.h"
#include "game/units/TransformMovement.h"

using combat_test::CombatFixture;
using engine::Vector3;

namespace {

// Shared ground for the tests below. The task scheduler and the tween manager are process-wide, so
// they are added to this fixture's loop by hand; without that, waiting tasks and running tweens
// would not advance when a test calls Frames or Seconds.
class Moves : public CombatFixture {
protected:
    Moves() {
        loop.AddSystem(&engine::TaskScheduler::Instance());
        loop.AddSystem(&engine::TweenManager::Instance());
    }
    // The tween manager outlives the test. This body runs before the base destructor, so tweens
    // still running are dropped while the objects they move exist, and none of them carries over
    // into the next test.
    ~Moves() override { engine::TweenManager::Instance().KillAll(); }

    // Gravity is off so that the body's velocity is just what the movement wrote, which lets tests
    // compare it exactly. The ref "." makes the movement use the RigidBody on its own object.
    game::PhysicsMovement& Physical(Vector3 at = {}) {
        content.Template("Unit",
                         R"({"name": "Unit", "components": [{"type": "RigidBody", "UseGravity": false},
            {"type": "PhysicsMovement", "_rigidbody": {"ref": ".", "component": "RigidBody"}}]})");
        return *content.Spawn("Unit", at).GetComponent<game::PhysicsMovement>();
    }
    // A drone has no RigidBody, so its movement shows in the transform and VelocityOf must not be
    // used on it.
    game::TransformMovement& Drone() {
        content.Template("Drone", R"({"name": "Drone", "components": [{"type": "TransformMovement"}]})");
        return *content.Spawn("Drone").GetComponent<game::TransformMovement>();
    }
    // Reads the vector from the body itself, because Movement::Velocity() gives just its length.
    // The unit must carry a RigidBody, since the pointer is not checked.
    static Vector3 VelocityOf(game::Movement& m) { return m.GetComponent<engine::RigidBody>()->Velocity(); }
    static float Yaw(const engine::Transform& t) { return t.EulerAngles().y; }
};

// One row of the velocity table. The expected velocity is Direction times Speed divided by 60: {1,
// 0, 0} at 600 gives 10 along x.
struct VelocityCase {
    const char* Name;
    Vector3 Direction;
    float Speed;
    Vector3 Velocity;
};

class PhysicsMove : public Moves, public ::testing::WithParamInterface<VelocityCase> {};

// No frame runs between Move and the checks, so Move has to write to the body within the call and
// not wait for a physics step. The scalar Velocity() must agree with the length of the vector.
TEST_P(PhysicsMove, SetsTheVelocityFromTheDirectionAndSpeed) {
    const VelocityCase& c = GetParam();
    game::PhysicsMovement& m = Physical();
    m.ChangeSpeed(c.Speed);
    m.Move(c.Direction);
    const Vector3 v = m.GetComponent<engine::RigidBody>()->Velocity();
    EXPECT_NEAR(v.x, c.Velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.Velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.Velocity.z, 1e-4f);
    EXPECT_TRUE(m.IsMoving());
    EXPECT_NEAR(m.Velocity(), glm::length(c.Velocity), 1e-4f);
}

// The last row passes a direction of length 2 at speed 60 and expects 2, so a caller wanting a
// plain speed must normalise first. The lambda turns Name into the test's suffix; GoogleTest needs
// these to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsMove,
                         ::testing::Values(VelocityCase{"unit_x_at_600", {1, 0, 0}, 600, {10, 0, 0}},
                                           VelocityCase{"default_speed", {0, 0, 1}, 10, {0, 0, 10.0f / 60}},
                                           VelocityCase{"not_normalised_here", {0, 0, 2}, 60, {0, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// At speed 60 a direction passes through unscaled, so the first Move gives (1, 0, 0) and the
// frozen one would have given (0, 0, 5). Unfreeze comes before Stop, so nothing here tells how
// Stop behaves while frozen.
TEST_F(Moves, AFrozenPhysicsMovementLeavesTheVelocityAsItWas) {
    game::PhysicsMovement& m = Physical();
    m.ChangeSpeed(60);
    m.Move({1, 0, 0});
    m.Freeze();
    m.Move({0, 0, 5});
    EXPECT_EQ(VelocityOf(m), Vector3(1, 0, 0));
    m.Unfreeze();
    m.Stop();
    EXPECT_EQ(VelocityOf(m), Vector3(0, 0, 0));
    EXPECT_FALSE(m.IsMoving());
}

// The direction rises at 45 degrees, but its horizontal part points along +x, so the turn must end
// at a yaw of 90. Rotation is called once a frame, and repeated calls close the gap.
TEST_F(Moves, PhysicsRotationTurnsAboutTheVerticalOnlyAndBlendsTowardTheYaw) {
    game::PhysicsMovement& m = Physical();
    Frames(1);
    const Vector3 upAndRight = glm::normalize(Vector3(1, 1, 0)); // 45 degrees upward
    float last = 0;
    for (int i = 0; i < 40; ++i) {
        m.Rotation(upAndRight);
        Frames(1);
        // A turn purely about y has zero x and z in its quaternion, which is a sharper check than
        // Euler angles, where one rotation can be written in several ways.
        const engine::Quaternion q = m.GetTransform().Rotation();
        ASSERT_NEAR(q.x, 0, 1e-5f) << "no pitch at step " << i;
        ASSERT_NEAR(q.z, 0, 1e-5f) << "no roll at step " << i;
        // The small allowance absorbs rounding near the end, where successive yaws hardly differ.
        ASSERT_GE(Yaw(m.GetTransform()) + 1e-3f, last) << "turns one way";
        last = Yaw(m.GetTransform());
    }
    EXPECT_NEAR(last, 90, 0.1f) << "ends facing +x";
}

TEST_F(Moves, PhysicsMoveToPointNearbyStopsAndCallsBackAtOnce) {
    game::PhysicsMovement& m = Physical();
    engine::SceneObject& point = Object("Point", {0.5f, 0, 0});
    // Gives the body a velocity and sets IsMoving first, so that the checks below show MoveToPoint
    // clearing both. The point is half a unit away, which counts as near.
    m.Move({1, 0, 0});
    int moved = 0;
    m.MoveToPoint(point.GetTransform(), 100, [&] { ++moved; });
    EXPECT_EQ(moved, 1) << "in the same call";
    EXPECT_FALSE(m.IsMoving());
    EXPECT_EQ(VelocityOf(m), Vector3(0, 0, 0));
}

TEST_F(Moves, ASecondPhysicsMoveToPointReplacesTheFirst) {
    game::PhysicsMovement& m = Physical();
    engine::SceneObject& a = Object("A", {0, 0, 20});
    engine::SceneObject& b = Object("B", {20, 0, 0});
    // Names are recorded rather than counted, so a late call from the replaced walk would show up
    // as well as a second call from the new one.
    std::vector<std::string> calls;
    m.MoveToPoint(a.GetTransform(), 600, [&] { calls.push_back("A"); });
    Frames(2);
    m.MoveToPoint(b.GetTransform(), 600, [&] { calls.push_back("B"); }); // 12 units a second
    EXPECT_TRUE(m.IsMovingToPoint());
    // Twenty units at that pace take about 1.7 seconds, so three leave ample room to arrive.
    Seconds(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    EXPECT_LT(glm::distance(m.GetTransform().Position(), b.GetTransform().Position()), 1.0f);
    EXPECT_FALSE(m.IsMovingToPoint()) << "arrived: no walk left";
    // Position and velocity are compared exactly over a further second: a walk that still steered
    // the body, even slightly, would change one of them.
    const Vector3 at = m.GetTransform().Position();
    Seconds(1);
    EXPECT_EQ(VelocityOf(m), Vector3(0, 0, 0)) << "nothing steers it any more";
    EXPECT_EQ(m.GetTransform().Position(), at);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Moves, APhysicsMoveToPointWhosePointIsFreedEndsAtRestWithoutCallingBack) {
    game::PhysicsMovement& m = Physical();
    engine::SceneObject& point = Object("Point", {0, 0, 20});
    int moved = 0;
    m.MoveToPoint(point.GetTransform(), 600, [&] { ++moved; });
    Frames(3);
    // The body has to be moving before the point goes, or the zero velocity checked later would
    // prove nothing.
    ASSERT_GT(VelocityOf(m).z, 0);
    engine::Destroy(point);
    // Gives the walk time to notice that its point is gone. It must then zero the velocity itself,
    // because with gravity off nothing else here would slow the body.
    Frames(2);
    EXPECT_EQ(VelocityOf(m), Vector3(0, 0, 0)) << "the body does not keep its last velocity";
    EXPECT_FALSE(m.IsMovingToPoint());
    const Vector3 at = m.GetTransform().Position();
    Seconds(1);
    EXPECT_EQ(m.GetTransform().Position(), at);
    EXPECT_EQ(moved, 0);
}

// A refused speed must leave the earlier one in force, here the default of 10. The navigation
// variant throws a different error type for the same mistake, as its own test shows.
TEST_F(Moves, NegativeSpeedsAreRefused) {
    game::PhysicsMovement& p = Physical();
    EXPECT_THROW(p.ChangeSpeed(-1), engine::ArgumentError);
    EXPECT_FLOAT_EQ(p.Speed(), 10);
    game::TransformMovement& t = Drone();
    EXPECT_THROW(t.ChangeSpeed(-1), engine::ArgumentError);
    EXPECT_FLOAT_EQ(t.Speed(), 10);
}

// --- TransformMovement ---------------------------------------------------------------------------

struct StepCase {
    const char* Name;
    // The drone starts at the origin, so this is both the target and the whole offset to cover.
    Vector3 Point;
    Vector3 After; // speed 10 in a 0.02 s frame: a step of 0.2
};

class TransformStep : public Moves, public ::testing::WithParamInterface<StepCase> {};

// This variant's Move takes a point to approach, where the physics variant takes a direction. The
// step is scaled by the frame time, so a frame has to run first; the position is then read
// straight after the call. IsMoving turns true even in the row where there is no distance to
// cover.
TEST_P(TransformStep, MovesTowardThePointByAtMostOneStep) {
    game::TransformMovement& m = Drone();
    Frames(1); // frame time 0.02 from here on
    m.Move(GetParam().Point);
    const Vector3 p = m.GetTransform().Position();
    EXPECT_NEAR(p.x, GetParam().After.x, 1e-5f);
    EXPECT_NEAR(p.y, GetParam().After.y, 1e-5f);
    EXPECT_NEAR(p.z, GetParam().After.z, 1e-5f);
    EXPECT_TRUE(m.IsMoving());
    EXPECT_EQ(m.Velocity(), 0) << "always 0, even while moving";
}

// A distance of 0.01 is less than the step of 0.2, so the drone lands on the point instead of
// overshooting. The second row rises by 0.2, showing that height is not flattened out. The third
// has zero length, which must not spoil the position through a division by zero.
INSTANTIATE_TEST_SUITE_P(Table, TransformStep,
                         ::testing::Values(StepCase{"lands_exactly_when_near", {0.01f, 0, 0}, {0.01f, 0, 0}},
                                           StepCase{"one_step_in_space", {0, 10, 0}, {0, 0.2f, 0}},
                                           StepCase{"already_there", {0, 0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The default speed of 10 serves as degrees here: one call covers 10 of the 90, so a full turn to
// that bearing takes repeated calls.
TEST_F(Moves, TransformRotationTurnsAtMostItsSpeedPerCall) {
    game::TransformMovement& m = Drone();
    m.Rotation({10, 5, 0}); // bearing +x, 90 degrees away
    EXPECT_NEAR(Yaw(m.GetTransform()), 10, 1e-3f);
}

TEST_F(Moves, TransformMoveToPointTweensToWhereThePointStoodAndCallsBack) {
    game::TransformMovement& m = Drone();
    engine::SceneObject& point = Object("Point", {10, 0, 0});
    int moved = 0;
    m.MoveToPoint(point.GetTransform(), 5, [&] { ++moved; }); // 2 s at 5 per second
    // Moved right after the call, so a walk that read the point later would head along z and fail
    // the x check below.
    point.GetTransform().SetPosition({0, 0, 50});             // not followed
    Seconds(1);
    // Halfway through the two seconds a linear tween stands at 5. A frame of 0.02 s covers 0.1
    // units, so the tolerance allows for being one frame early or late.
    EXPECT_NEAR(m.GetTransform().Position().x, 5, 0.15f) << "linear";
    EXPECT_EQ(moved, 0);
    EXPECT_TRUE(m.IsMovingToPoint());
    // Brings the total to 2.1 seconds, just past the end, where the tween has to land on its end
    // value exactly.
    Seconds(1.1);
    EXPECT_EQ(moved, 1);
    EXPECT_FALSE(m.IsMovingToPoint());
    EXPECT_EQ(m.GetTransform().Position(), Vector3(10, 0, 0));
    EXPECT_FALSE(m.IsMoving()) << "a move-to-point does not touch IsMoving";
}

// --- NavMeshMovement -----------------------------------------------------------------------------

TEST_F(Moves, TheNavigationAgentReachesAPointRoundAnObstacle) {
    engine::SceneObject* ground = nullptr;
    {
        // The inner scope closes the batch before the walker is spawned, so the ground, the box
        // and the surface over them are in place by then. The surface goes on their common parent,
        // after both colliders.
        engine::Scene::CreationBatch batch(scene);
        engine::SceneObject& segment = scene.CreateObject("Segment");
        ground = &scene.CreateObject("Ground", &segment);
        // The collider is 1 high and centred at -0.5, so its top lies at y = 0, where the walker
        // starts. It reaches 12 units from the centre along x and z.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>().Size = {24, 1, 24};
        engine::SceneObject& box = scene.CreateObject("Obstacle", &segment);
        // Standing on the ground from y = 0 to 2 and covering 2 units either way in x and z, the
        // box blocks the straight line from (-6, 0, 0) to (6, 0, 0).
        box.GetTransform().SetPosition({0, 1, 0});
        box.AddComponent<engine::BoxCollider>().Size = {4, 2, 4};
        segment.AddComponent<engine::NavSurface>();
    }
    content.Template("Walker", R"({"name": "Soldier", "components": [{"type": "NavAgent"},
        {"type": "NavMeshMovement", "_navMeshAgent": {"ref": ".", "component": "NavAgent"}, "_speed": 3}]})");
    engine::SceneObject& unit = content.Spawn("Walker", {-6, 0, 0});
    auto& agent = *unit.GetComponent<engine::NavAgent>();
    auto& m = *unit.GetComponent<game::NavMeshMovement>();
    EXPECT_FLOAT_EQ(agent.Speed(), 3) << "the agent takes the configured speed when it wakes";
    m.ChangeSpeed(4);
    EXPECT_FLOAT_EQ(agent.Speed(), 4);
    // Move takes a destination here, and one call is enough: the loop below just lets frames pass.
    m.Move({6, 0, 0});
    EXPECT_TRUE(m.IsMoving());
    bool enteredBox = false;
    // 480 frames of 0.02 s are 9.6 seconds, enough for about 38 units at speed 4, while the
    // straight way is 12. The position is sampled after each frame, so a short cut through the box
    // would be seen on the way.
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        const Vector3 at = unit.GetTransform().Position();
        if (std::abs(at.x) < 2 && std::abs(at.z) < 2) enteredBox = true;
    }
    const Vector3 end = unit.GetTransform().Position();
    EXPECT_FALSE(enteredBox) << "round the obstacle, not through it";
    // Measures the distance along the ground and leaves height out, with some slack for where the
    // agent comes to rest.
    EXPECT_LT(std::hypot(end.x - 6, end.z), 0.6f);
    m.Stop();
    EXPECT_TRUE(agent.IsStopped());
    EXPECT_FALSE(m.IsMoving());
}

// The unit has neither a NavAgent nor a body, so these refusals must come without touching either.
TEST_F(Moves, TheNavigationVariantRefusesWhatItDoesNotSupport) {
    content.Template("Bare", R"({"name": "Soldier", "components": [{"type": "NavMeshMovement"}]})");
    engine::SceneObject& unit = content.Spawn("Bare");
    auto& m = *unit.GetComponent<game::NavMeshMovement>();
    // Written out instead of EXPECT_THROW because the exact text matters too. FAIL leaves the test
    // at once if nothing was thrown.
    try {
        m.ChangeSpeed(-1);
        FAIL();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "speed can't be low zero");
    }
    EXPECT_THROW((void)m.Speed(), std::logic_error);
    EXPECT_THROW(m.Rotation({}), std::logic_error);
    EXPECT_THROW(m.MoveToPoint(unit.GetTransform(), 1, {}), std::logic_error);
    EXPECT_EQ(m.Velocity(), 0) << "without a body";
    EXPECT_FALSE(m.IsMovingToPoint());
}

} // namespace
