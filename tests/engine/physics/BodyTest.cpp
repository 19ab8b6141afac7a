// Rigid bodies through the real frame loop: falling and resting, collision begin, force modes,
// gravity, drag, constraints, teleport on transform writes, kinematic motion, continuous collision.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;
using BodyTest = PhysicsFixture;

// Box and Sphere return the collider they create, so this turns such an object into a moving one;
// without the call it stays static.
RigidBody& Body(Collider& c) {
    return c.GetSceneObject().AddComponent<RigidBody>();
}

TEST_F(BodyTest, ABallFallsAndRestsOnABoxReportingOneCollision) {
    Listen(Box("Ground", {0, -0.5f, 0}, {10, 1, 10}));
    auto& ball = Sphere("Ball", {0, 3, 0}, 0.5f);
    auto& body = Body(ball);
    // Three seconds, while the fall of 2.5 units takes about 0.7, so the ball has long been at
    // rest.
    Steps(150);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.02f);
    EXPECT_LT(math::Magnitude(body.Velocity()), 0.05f);
    // The ball stays in contact for many steps, but a collision is logged when it begins and not
    // on each step.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find(":Ground:Hit:Ball"), std::string::npos) << log.front();
}

// One row of the force table: the mode, the amount applied along x, and the speed that a single
// step should give.
struct ForceCase {
    const char* Name;
    ForceMode Mode;
    float Amount;
    float ExpectedSpeed; // after one step, mass 2
};

class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirLaw) {
    auto& body = Body(Sphere("Ball", {0, 10, 0}, 0.5f));
    body.SetMass(2);
    body.SetUseGravity(false);
    Steps(1);
    body.MovePosition(body.Position() + Vector3(0, 1, 0)); // a pending move does not make it a lever
    body.AddForce({GetParam().Amount, 0, 0}, GetParam().Mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().ExpectedSpeed, 1e-4f);
    EXPECT_LT(math::Magnitude(body.AngularVelocity()), 1e-6f);
}

// Force and Impulse are divided by the mass of 2, the other two are not; Force and Acceleration
// are scaled by the step of 0.02. So 100 gives 1 as a force, 50 gives 1 as an acceleration, 3
// gives 1.5 as an impulse, and 3 stays 3 as a velocity change. The lambda makes the row's name
// part of the test's name.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 100, 100.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 50, 50 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 3, 1.5f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 3, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BodyTest, GravitySwitchDragAndVelocity) {
    auto& floating = Body(Sphere("Floating", {0, 10, 0}, 0.5f));
    floating.SetUseGravity(false);
    floating.SetVelocity({10, 0, 0});
    auto& falling = Body(Sphere("Falling", {5, 10, 0}, 0.5f));
    auto& dragged = Body(Sphere("Dragged", {10, 10, 0}, 0.5f));
    dragged.SetUseGravity(false);
    dragged.SetDrag(5);
    dragged.SetVelocity({10, 0, 0});
    Steps(50); // one second
    EXPECT_NEAR(floating.Position().x, 10, 1e-3f);
    EXPECT_NEAR(floating.Position().y, 10, 1e-4f);
    // One second of gravity from rest gives -9.81, whatever the number of steps it is divided
    // into.
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    // v *= 1 / (1 + drag * dt) each step.
    EXPECT_NEAR(dragged.Velocity().x, 10 * std::pow(1 / (1 + 5 * 0.02f), 50.0f), 1e-3f);
}

TEST_F(BodyTest, FrozenRotationKeepsTheBodyUprightUnderAnOffCentreForce) {
    auto& free = Body(Box("Free", {0, 10, 0}, {1, 1, 1}));
    auto& frozen = Body(Box("Frozen", {5, 10, 0}, {1, 1, 1}));
    frozen.SetConstraints(BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
    for (RigidBody* b : {&free, &frozen}) {
        b->SetUseGravity(false);
        Steps(1);
        // The push along z acts half a unit above the centre, which produces a torque about x.
        // That axis is frozen on the second body, so it gains speed along z but does not spin.
        b->AddForceAtPosition({0, 0, 5}, b->Position() + Vector3(0, 0.5f, 0), ForceMode::Impulse);
    }
    Steps(10);
    EXPECT_GT(math::Magnitude(free.AngularVelocity()), 1.0f);
    EXPECT_LT(math::Magnitude(frozen.AngularVelocity()), 1e-5f);
    EXPECT_LT(math::Angle(frozen.GetTransform().Rotation(), math::Identity()), 1e-3f);
    EXPECT_GT(frozen.Velocity().z, 1.0f);
}

TEST_F(BodyTest, WritingTheTransformTeleportsAndKeepsVelocity) {
    auto& body = Body(Sphere("Ball", {0, 10, 0}, 0.5f));
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Steps(5);
    body.GetTransform().SetPosition({100, 0, 0});
    Steps(1);
    // The velocity of 1 survives the teleport, so the step after it adds 0.02 to the new position.
    EXPECT_NEAR(body.Position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(body.Position().y, 0, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1, 1e-4f);
}

TEST_F(BodyTest, AKinematicBodyMovesOnlyWhereItIsToldAndPushesDynamicOnes) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    // The pusher's underside is at height 0, so it touches the ground from the start and the log
    // would show it if that counted as a collision.
    auto& pusher = Body(Box("Pusher", {-3, 1, 0}, {1, 2, 2}));
    Listen(pusher);
    pusher.SetIsKinematic(true);
    auto& crate = Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
    Steps(10);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 1, 1e-5f); // no gravity on kinematic bodies
    for (int i = 0; i < 100; ++i) {
        // Each target is measured from the current position, so a step must run before the next
        // one is set. A hundred moves of 0.05 add up to 5 and take the pusher from -3 to 2.
        pusher.MovePosition(pusher.Position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2, 1e-3f);
    EXPECT_GT(crate.Position().x, 2.4f);
    // It slides on the ground, which is no collision event (kinematic against static); only the
    // crate it meets is.
    ASSERT_FALSE(log.empty());
    for (const auto& e : log)
        EXPECT_NE(e.find(":Pusher:Hit:Crate"), std::string::npos) << e;
}

// The wall reaches from 9.95 to 10.05. Moving 6 units per step, the bullet would be at 6 and then
// at 12, so a check of its end positions alone would miss the wall.
TEST_F(BodyTest, AFastBodyDoesNotTunnelThroughAThinWall) {
    Box("Wall", {10, 0, 0}, {0.1f, 10, 10});
    auto& bullet = Body(Sphere("Bullet", {0, 0, 0}, 0.2f));
    bullet.SetUseGravity(false);
    bullet.SetVelocity({300, 0, 0}); // 6 units per step, 15 times its radius
    Steps(10);
    EXPECT_LT(bullet.Position().x, 10);
}

TEST_F(BodyTest, CollidersAddedUnderABodyMoveWithItAndInformTheBody) {
    SceneObject& tank = Object("Tank", {0, 3, 0});
    auto& body = tank.AddComponent<RigidBody>();
    // The listener sits on the tank while the capsule is on its child, so the entry naming Tank
    // shows that contacts are reported to the body's object.
    tank.AddComponent<Contacts>(log, step);
    SceneObject& hull = Object("Hull", {0, 3, 0}, &tank);
    auto& capsule = hull.AddComponent<CapsuleCollider>();
    capsule.Direction = 2;
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Steps(100);
    EXPECT_EQ(capsule.AttachedRigidBody(), &body);
    EXPECT_NEAR(hull.GetTransform().Position().y, 0.5f, 0.03f);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find(":Tank:Hit:Ground"), std::string::npos) << log.front();
    // Disabling the body leaves its colliders static where they are.
    body.SetEnabled(false);
    EXPECT_EQ(capsule.AttachedRigidBody(), nullptr);
    EXPECT_TRUE(capsule.IsInWorld());
}

} // namespace
} // namespace engine::test
