// Trigger reports through the real frame loop: enter, stay on every step while overlapping (also
// at rest), exit; trigger-trigger pairs; enabling or growing around another; no exit when a
// collider leaves the world; receivers silenced mid-delivery; pair order; fast movers.
#include <algorithm>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// The test walks XPerStep and reads ZoneSees at the same index, so both lists need one entry per
// step. XPerStep must not be empty, because its first value places the mover.
struct PathCase {
    const char* Name;
    bool MoverIsTrigger;
    bool MoverHasKinematicBody;
    std::vector<float> XPerStep; // the mover's x before each step; the zone spans -1..1
    std::vector<Log> ZoneSees;   // what the zone's object is told at each step
};

class TriggerPath : public PhysicsFixture, public ::testing::WithParamInterface<PathCase> {};

// Compares what the zone heard in each step on its own, so a late, early or doubled report fails
// at its exact step. The mover listens as well and writes into the same log; its lines are
// filtered out before the comparison.
TEST_P(TriggerPath, ReportsFollowTheOverlap) {
    const PathCase& c = GetParam();
    auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Listen(zone);
    // The mover is created at its first x, so the position write before step 1 changes nothing and
    // no path from elsewhere can count as a touch.
    auto& mover = Sphere("Mover", {c.XPerStep[0], 0, 0}, 0.25f, c.MoverIsTrigger);
    if (c.MoverHasKinematicBody) mover.GetSceneObject().AddComponent<RigidBody>().SetIsKinematic(true);
    Listen(mover);
    for (size_t i = 0; i < c.XPerStep.size(); ++i) {
        mover.GetTransform().SetPosition({c.XPerStep[i], 0, 0});
        Steps(1);
        Log zoneSaw;
        // rfind from position 0 tests for a prefix only. "Zone:Begin:Mover" loses its first five
        // characters and becomes "Begin:Mover", the form used in the table.
        for (const auto& e : At(step))
            if (e.rfind("Zone:", 0) == 0) zoneSaw.push_back(e.substr(5));
        EXPECT_EQ(zoneSaw, c.ZoneSees[i]) << c.Name << " at step " << step;
    }
}

// One step's reports with the receiver's name already cut off; none stands for a step in which the
// zone is told nothing.
const Log none{};
const Log begin{"Begin:Mover"}, stay{"Stay:Mover"}, end{"End:Mover"};

// In the edge row the mover's centre at 1.2 lies outside the zone, but its radius of 0.25 reaches
// in to 0.95, past the face at 1. That overlap begins on the very first step, and the jump to 5
// ends it.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggerPath,
    ::testing::Values(
        PathCase{"static solid in, rests, out",
                 false,
                 false,
                 {5, 0, 0, 0, 5, 5},
                 {none, begin, stay, stay, end, none}},
        PathCase{"kinematic body in and out", false, true, {5, 0.5f, 0.5f, 5}, {none, begin, stay, end}},
        PathCase{"trigger against trigger", true, false, {5, 0, 0, 5}, {none, begin, stay, end}},
        PathCase{"touching the edge counts", false, false, {1.2f, 5}, {begin, end}},
        PathCase{"never near", false, false, {5, 6, 7}, {none, none, none}}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a test name, so "never near"
        // becomes "never_near". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.Name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

using TriggerTest = PhysicsFixture;

TEST_F(TriggerTest, ABodyAtRestKeepsReportingStayEveryStep) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // The zone spans y from 0.1 to 2.1 and the ground's top is at 0, so the two never touch and
    // the ball is the only thing the zone can report.
    auto& zone = Box("Zone", {0, 1.1f, 0}, {4, 2, 4}, true);
    Listen(zone);
    auto& ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    auto& body = ball.GetSceneObject().AddComponent<RigidBody>();
    Steps(1);
    EXPECT_EQ(At(1), (Log{"Zone:Begin:Ball"}));
    Steps(300); // long enough for the ball to fall asleep
    EXPECT_TRUE(body.IsSleeping());
    // Step is 301 here. Each step must hold exactly one stay, which rules out a gap or an end when
    // the body falls asleep. ASSERT stops at the first bad step instead of printing hundreds of
    // failures.
    for (int s = 2; s <= step; ++s)
        ASSERT_EQ(At(s), (Log{"Zone:Stay:Ball"})) << "step " << s;
}

TEST_F(TriggerTest, EnablingAColliderAroundAnotherReportsBegin) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    // Disabled before any step runs, so the world has not yet seen the zone overlap the sphere.
    zone.SetEnabled(false);
    Listen(zone);
    Sphere("Inside", {0.5f, 0, 0}, 0.5f);
    Steps(3);
    EXPECT_TRUE(log.empty());
    // Nothing has moved since the start, so the begin at step 4 can come only from the collider
    // being enabled.
    zone.SetEnabled(true);
    Steps(2);
    EXPECT_EQ(At(4), (Log{"Zone:Begin:Inside"}));
    EXPECT_EQ(At(5), (Log{"Zone:Stay:Inside"}));
}

TEST_F(TriggerTest, GrowingATriggerAroundAnotherReportsBegin) {
    auto& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    Listen(zone);
    Sphere("Near", {3, 0, 0}, 0.5f);
    Steps(2);
    EXPECT_TRUE(log.empty());
    // The sphere spans x from 2.5 to 3.5. A zone of size 1 reaches 0.5 and misses it, while size 8
    // reaches 4 and encloses it. Size is a plain field write with no call after it, so the next
    // step has to notice the change by itself.
    zone.Size = {8, 8, 8};
    Steps(2);
    EXPECT_EQ(At(3), (Log{"Zone:Begin:Near"}));
    EXPECT_EQ(At(4), (Log{"Zone:Stay:Near"}));
    zone.Size = {1, 1, 1};
    Steps(1);
    EXPECT_EQ(At(5), (Log{"Zone:End:Near"}));
}

// Leave is handed the mover's collider. A row that acts on something else has to reach it through
// that collider's scene.
struct LeaveCase {
    const char* Name;
    std::function<void(Collider&)> Leave;
};

class LeavingTheWorld : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWorld, RaisesNoEnd) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Listen(zone);
    auto& mover = Sphere("Mover", {0, 0, 0}, 0.5f);
    Listen(mover);
    Steps(2);
    // The pair must already be in its stay phase, otherwise a missing end later would prove
    // nothing. Both objects listen, so the test covers either side of the pair.
    ASSERT_EQ(At(2), (Log{"Zone:Stay:Mover", "Mover:Stay:Zone"}));
    GetParam().Leave(mover);
    Steps(3);
    // A destroyed object works until the end of the frame, so the zone may still hear it stay
    // once; nobody ever hears an end.
    for (const auto& e : log)
        EXPECT_EQ(e.find(":End:"), std::string::npos) << GetParam().Name << ": " << e;
    // Step 3 gets only the check for ends, as a stay is allowed there. From step 4 on the log has
    // to be empty for each way of leaving.
    EXPECT_EQ(At(4), Log{}) << GetParam().Name;
    EXPECT_EQ(At(5), Log{}) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeavingTheWorld,
    ::testing::Values(LeaveCase{"DisableCollider", [](Collider& c) { c.SetEnabled(false); }},
                      LeaveCase{"DeactivateObject", [](Collider& c) { c.GetSceneObject().SetActive(false); }},
                      LeaveCase{"DestroyObject", [](Collider& c) { engine::Destroy(c.GetSceneObject()); }},
                      LeaveCase{"DisableTheZoneInstead",
                                [](Collider& c) {
                                    c.GetScene().Find("Zone")->GetComponent<BoxCollider>()->SetEnabled(false);
                                }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TriggerTest, PairsAreReportedInColliderCreationOrder) {
    // Created in the order C, A, B but placed so that space order differs from creation order.
    auto& zone2 = Box("Zone2", {10, 0, 0}, {4, 4, 4}, true);
    Listen(zone2);
    auto& c = Sphere("C", {10, 0, 0}, 0.5f);
    auto& a = Sphere("A", {0.5f, 0, 0}, 0.5f);
    auto& zone1 = Box("Zone1", {0, 0, 0}, {4, 4, 4}, true);
    Listen(zone1);
    auto& b = Sphere("B", {-0.5f, 0, 0}, 0.5f);
    (void)c, (void)a, (void)b;
    Steps(1);
    // Numbered by creation, Zone2, C, A, Zone1 and B are 0 to 4, which makes the overlapping pairs
    // (0,1), (2,3) and (3,4), and they are reported in that order. Sorted by x, B at -0.5 would
    // have come first.
    EXPECT_EQ(At(1), (Log{"Zone2:Begin:C", "Zone1:Begin:A", "Zone1:Begin:B"}));
}

TEST_F(TriggerTest, AReceiverSilencedEarlierInTheDeliveryGetsNothing) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto& first = Sphere("First", {0.5f, 0, 0}, 0.3f);
    auto& second = Sphere("Second", {-0.5f, 0, 0}, 0.3f);
    Listen(second);
    auto& third = Sphere("Third", {0, 0.5f, 0}, 0.3f);
    Listen(third);
    // The zone's first report deactivates Second's object and destroys Third's.
    bool acted = false;
    Listen(zone).OnReport = [&](const std::string&, Collider& other) {
        // First is reported again as a stay in step 2. Without the acted flag the callback would
        // run a second time and use third after its object has been destroyed.
        if (&other != &first || acted) return;
        acted = true;
        second.GetSceneObject().SetActive(false);
        engine::Destroy(third.GetSceneObject());
    };
    Steps(1);
    // Deactivating Second drops its pair for both sides at once. Third's object still exists until
    // the frame ends, so the zone is told about it, but Third's own listener stays silent.
    EXPECT_EQ(At(1), (Log{"Zone:Begin:First", "Zone:Begin:Third"}));
    Steps(1);
    // Neither Second nor Third raises an end for the zone, as both left the world rather than
    // moved out of it.
    EXPECT_EQ(At(2), (Log{"Zone:Stay:First"}));
}

TEST_F(TriggerTest, ADisabledComponentStillHearsReportsSoItCanEnableItself) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Contacts& listener = Listen(zone);
    listener.SetEnabled(false);
    listener.OnReport = [&](const std::string&, Collider&) { listener.SetEnabled(true); };
    Sphere("Visitor", {0, 0, 0}, 0.5f);
    Steps(1);
    EXPECT_EQ(At(1), (Log{"Zone:Begin:Visitor"}));
    // The log line shows that the report arrived; this flag shows that the callback ran while the
    // component was still disabled.
    EXPECT_TRUE(listener.IsEnabled());
}

TEST_F(TriggerTest, ChildColliderReportsReachTheBodysObjectToo) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    (void)zone;
    SceneObject& unit = Object("Unit", {0, 5, 0});
    auto& body = unit.AddComponent<RigidBody>();
    // With gravity off, only the transform write below moves the unit, and the child goes into the
    // zone with it.
    body.SetUseGravity(false);
    unit.AddComponent<Contacts>(log, step);
    SceneObject& hitBox = Object("HitBox", {0, 5, 0}, &unit);
    auto& collider = hitBox.AddComponent<SphereCollider>();
    hitBox.AddComponent<Contacts>(log, step);
    Steps(1);
    EXPECT_EQ(collider.AttachedRigidBody(), &body);
    unit.GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    // One overlap reaches two receivers: the collider's own object first, then the object that
    // holds its attached body. The zone has no listener, so it adds no line.
    EXPECT_EQ(At(2), (Log{"HitBox:Begin:Zone", "Unit:Begin:Zone"}));
}

// A trigger moved by transform writes, tracked in the broadphase and swept, or cast along its path.
class MovedTrigger : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
protected:
    SphereCollider& Shot(const Vector3& at) {
        SphereCollider& shot = Sphere("Shot", at, 0.1f, true);
        shot.CastAlongPath = GetParam();
        return shot;
    }
};

TEST_P(MovedTrigger, HitsAThinColliderBetweenTwoSteps) {
    auto& wall = Box("Wall", {5.5f, 0, 0}, {0.1f, 4, 4});
    Listen(wall);
    auto& shot = Shot({0, 0, 0});
    Listen(shot);
    // 80 units per second: 1.6 per step, so no step ever sees the shot inside the wall.
    for (int i = 0; i < 6; ++i) {
        float x = 1.6f * float(i);
        shot.GetTransform().SetPosition({x, 0, 0});
        Steps(1);
        // The wall's half thickness of 0.05 plus the radius of 0.1 gives contact within 0.15; the
        // 0.2 leaves a margin. The nearest stops, 4.8 and 6.4, are 0.7 and 0.9 away.
        if (std::abs(x - 5.5f) < 0.2f)
            FAIL() << "the path lands in the wall; the test needs a miss by discrete checks";
    }
    // Steps at x = 4.8 and x = 6.4: the shot passes the wall during the fifth step's move.
    EXPECT_EQ(At(4), (Log{}));
    EXPECT_EQ(At(5), (Log{"Wall:Begin:Shot", "Shot:Begin:Wall"}));
    // At x = 6.4 the shot is already past the wall, yet the end waits for step 6: a pass within
    // one step gives its begin in that step and its end in the next.
    EXPECT_EQ(At(6), (Log{"Wall:End:Shot", "Shot:End:Wall"}));
}

TEST_P(MovedTrigger, ReusedAndPlacedFarAwayItDoesNotSweepThePathInBetween) {
    auto& wall = Box("Wall", {5, 0, 0}, {0.1f, 4, 4});
    Listen(wall);
    auto& shot = Shot({0, 0, 0});
    Steps(1);
    // As a pool does: deactivated, then taken again and placed at the far side.
    shot.GetSceneObject().SetActive(false);
    Steps(1);
    shot.GetSceneObject().SetActive(true);
    // Placed before any step sees the shot active at its old position. A sweep from 0 to 10 would
    // cross the wall at 5 and log a begin.
    shot.GetTransform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedTrigger, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "cast_along_its_path" : "swept");
});

TEST_F(TriggerTest, ATriggerRidingAFallingBodyFollowsIt) {
    auto& zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, true);
    Listen(zone);
    SceneObject& crate = Object("Crate", {0, 3, 0});
    crate.AddComponent<RigidBody>();
    crate.AddComponent<BoxCollider>();
    SceneObject& sensor = Object("Sensor", {0, 3, 0}, &crate);
    auto& trigger = sensor.AddComponent<SphereCollider>();
    trigger.IsTrigger = true;
    trigger.Radius = 0.3f;
    Steps(60); // it falls through the zone: the sensor and the crate's box both pass it
    std::vector<std::string> seen;
    // Stays are dropped. Each raw log entry has one more field in front of the receiver's name, so
    // cutting through the first colon leaves text such as "Zone:Begin:Sensor".
    for (const auto& e : log)
        if (e.find(":Begin:") != std::string::npos || e.find(":End:") != std::string::npos)
            seen.push_back(e.substr(e.find(':') + 1));
    // The sensor and the crate's box belong to one falling body but are separate colliders, so
    // each must begin once under its own object's name. A count of two would mean the overlap
    // flickered.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Zone:Begin:Sensor"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Zone:Begin:Crate"), 1);
    EXPECT_EQ(trigger.AttachedRigidBody(), crate.GetComponent<RigidBody>());
}

TEST_F(TriggerTest, ATriggerOnAKinematicBodyMovedByTransformSweepsToo) {
    auto& wall = Box("Wall", {5.5f, 0, 0}, {0.1f, 4, 4});
    Listen(wall);
    auto& shot = Sphere("Shot", {0, 0, 0}, 0.1f, true);
    // The body is added without setting CastAlongPath, and the wall and the 1.6 spacing match the
    // thin-wall test above, so x = 4.8 and x = 6.4 again lie on either side of the wall.
    shot.GetSceneObject().AddComponent<RigidBody>().SetIsKinematic(true);
    for (int i = 0; i < 6; ++i) {
        shot.GetTransform().SetPosition({1.6f * float(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(At(5), (Log{"Wall:Begin:Shot"}));
    EXPECT_EQ(At(6), (Log{"Wall:End:Shot"}));
}

} // namespace
} // namespace engine::test
