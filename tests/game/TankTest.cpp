// The player's tank from its template on a real scene with real physics: the route drive (a
// one-point route, the A-B-C ending, stopping to fight, the cursor moving on while fighting, a
// route freed under it), the upgrade values re-applied at every drive step, death and its blast,
// the cut-scene move and the golden-tank hooks the tank answers itself. The upgrade panel holding
// the drive and the golden period (with the offer that runs it) are played on the real scene
// (UpgradeScenarioTest, GoldenTankScenarioTest).
#include <string>
#include <vector>

#include "EnemyBuilder.h"
#include "TankFixture.h"
#include "engine/core/Errors.h"
#include "game/world/Explosion.h"

using combat_test::TestTarget;
using engine::Vector3;

namespace {

// Unlike the skin tests, this class builds no tank up front. Each test that needs one calls
// MakeTank, so it can choose where the tank starts.
class TankTest : public tank_test::TankFixture {
protected:
    // These two read the animator and not the body. The two can disagree, as after a stop that
    // keeps the walk animation while the velocity is zero.
    bool Idle() const { return animator->IsInState("Idle"); }
    bool Walking() const { return animator->IsInState("Walk"); }
    // Steps until the route's cursor stands on `index`, at most `limit` steps; returns the steps.
    int StepsUntilCursor(game::Waypath& route, int index, int limit = 500) {
        // A result equal to `limit` means the cursor did not get there, so callers assert that the
        // count is below it.
        int steps = 0;
        while (route.GetPathIndex() != index && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    // Blasts playing at `at`: copies of the tank's explosion effect.
    int BlastsAt(const Vector3& at) const {
        // The position is compared exactly, because a blast is expected at the very point where
        // the tank stood. Each match adds 1, since a true condition counts as 1.
        int count = 0;
        for (engine::ParticleSystem* p : scene.FindObjectsOfType<engine::ParticleSystem>())
            count += p->IsPlaying() && p->GetTransform().Position() == at;
        return count;
    }
    // Explosions lying at `at`: detached from the tank, their parts shown.
    int ExplosionsAt(const Vector3& at) const {
        // The explosion that is still a child of the tank is left out by the parent check, even
        // when it is at the same point.
        int count = 0;
        for (game::Explosion* e : scene.FindObjectsOfType<game::Explosion>())
            count += !e->GetTransform().Parent() && e->GetTransform().Position() == at &&
                     e->GetTransform().Find("Parts")->GetSceneObject().ActiveSelf();
        return count;
    }
};

TEST_F(TankTest, AOnePointRouteStopsTheTankAtItsFirstStep) {
    MakeTank();
    game::Waypath& route = Route({{0, 0, 10}});
    // Already moving when the route is handed over, so the zero velocity below is the drive's
    // doing and not the starting state.
    movement->Move({0, 0, 1});
    tank->MoveToWaypath(&route);
    // Checked with no step played: the first drive step runs inside MoveToWaypath.
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0));
    EXPECT_FALSE(movement->IsMoving());
    Steps(5);
    EXPECT_NEAR(tank->GetTransform().Position().z, 0, 1e-4f) << "it never drives";
    EXPECT_EQ(tank->path.Get(), &route);
}

TEST_F(TankTest, OnARouteABCTheTankTakesOneStepTowardCAndEndsIdle) {
    MakeTank();
    game::Waypath& route = Route({{0, 0, 3}, {0, 0, 6}, {0, 0, 9}});
    tank->MoveToWaypath(&route);
    EXPECT_TRUE(Walking());
    // 420 / 60 = 7 units a second.
    EXPECT_NEAR(Velocity().z, 420.0f / 60, 1e-3f) << "toward A at the station's speed";
    // The cursor reaches 2 once the tank is within 1.0 of B at z = 6. The drive has then one step
    // left.
    ASSERT_LT(StepsUntilCursor(route, 2), 500);
    EXPECT_LE(Distance(route, 1), 1.0f) << "within 1.0 of B";
    EXPECT_GT(Velocity().z, 0) << "one step toward C";
    EXPECT_TRUE(Walking());
    Steps(1);
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0));
    EXPECT_TRUE(Idle());
    Steps(50);
    // The tank stopped near B at z = 6, while C lies at z = 9. Reaching the last index is what
    // ends the drive, not reaching the point.
    EXPECT_GT(Distance(route, 2), 1.0f) << "the last point only ends the drive";
}

TEST_F(TankTest, ATargetInTheZoneStopsTheTankAndIsHandedToTheAttack) {
    MakeTank();
    // Far enough away that the route cannot end during the test and be mistaken for a stop to
    // fight.
    game::Waypath& route = Route({{0, 0, 50}, {0, 0, 60}});
    tank->MoveToWaypath(&route);
    Steps(2);
    ASSERT_GT(Velocity().z, 0);
    TestTarget& enemy = Enemy({5, 0, 10});
    Seconds(0.25); // the zone searches every 0.2 s
    // The zone has found the target by now; this step makes sure the drive has seen it and
    // reacted.
    Steps(1);
    EXPECT_EQ(zone->CurrentTarget(), &enemy);
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(attack->Target(), &enemy);
    // Time for the attack to fire its first shot, after which the gun cannot fire again at once.
    Steps(15);
    EXPECT_FALSE(gun->CanFire()) << "the main gun has fired";

    // Dead but still held by the zone until its next search: the tank stands, nothing is fought.
    enemy.Alive = false;
    Steps(1);
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(attack->Target(), &enemy);
    // The attack still holds the dead enemy in Target(), but CurrentTarget() gives null for it, so
    // nothing is shot at.
    EXPECT_EQ(attack->CurrentTarget(), nullptr);
    // Longer than the 0.2 s between searches, so the zone has dropped the dead enemy and the next
    // step can drive on.
    Seconds(0.25);
    Steps(1);
    EXPECT_EQ(zone->CurrentTarget(), nullptr);
    EXPECT_EQ(attack->Target(), nullptr);
    EXPECT_GT(Velocity().z, 0) << "drives on";
}

TEST_F(TankTest, ARouteFreedUnderTheDriveLeavesTheTankAtRestAndIdle) {
    MakeTank();
    game::Waypath& route = Route({{0, 0, 50}, {0, 0, 60}});
    tank->MoveToWaypath(&route);
    Steps(3);
    ASSERT_GT(Velocity().z, 0);
    engine::Destroy(route.GetSceneObject()); // its segment goes
    Steps(2);
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0)) << "it does not keep its last velocity";
    EXPECT_TRUE(Idle());
    // Compared exactly below: with zero velocity the tank must not move at all in 20 steps.
    const Vector3 at = tank->GetTransform().Position();
    Steps(20);
    EXPECT_EQ(tank->GetTransform().Position(), at);
}

TEST_F(TankTest, TheCursorMovesOnWhileTheTankFights) {
    // Only 0.5 from the first point at z = 5, so that point counts as reached in the first drive
    // step and the cursor goes from 0 to 1.
    MakeTank({0, 0, 4.5f});
    game::Waypath& route = Route({{0, 0, 5}, {0, 0, 20}, {0, 0, 30}});
    zone->SetCurrentTarget(&Enemy({0, 0, 15}));
    zone->SetEnabled(false); // holds the target without searching
    tank->MoveToWaypath(&route);
    // No step is played before these checks. The cursor is advanced and the tank stopped within
    // the call, so a target does not hold the cursor back.
    EXPECT_EQ(route.GetPathIndex(), 1);
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0));
}

TEST_F(TankTest, ValuesSetElsewhereLastOnlyUntilTheNextDriveStepOutsideTheGoldenPeriod) {
    MakeTank();
    game::Waypath& route = Route({{0, 0, 50}, {0, 0, 60}});
    tank->MoveToWaypath(&route);
    // Sets all four values away from what the upgrades give, so a value the drive forgot would
    // stay visibly wrong.
    auto changeEverything = [this] {
        movement->ChangeSpeed(100);
        health->ChangeDamageResistance(5);
        zone->ChangeRange(3);
        gun->ChangeDamage(1);
    };
    // The values the tank's upgrades give: speed 420, resistance 1, range 30 and damage 40.
    auto upgradeValues = [this] {
        return movement->Speed() == 420 && health->DamageResistence() == 1 && zone->Range() == 30 &&
               gun->CurrentDamageValue() == 40;
    };
    changeEverything();
    Steps(1);
    EXPECT_TRUE(upgradeValues());
    // Spoiled a second time, because a drive that applied the values only once would pass the
    // first check.
    changeEverything();
    Steps(1);
    EXPECT_TRUE(upgradeValues()) << "at every step";
}

TEST_F(TankTest, DeathRaisesDestroyedHalfASecondLaterAndExplodesOnce) {
    MakeTank({2, 0, 3});
    game::Waypath& route = Route({{2, 0, 40}, {2, 0, 50}, {2, 0, 60}});
    tank->MoveToWaypath(&route);
    // Moved off 0, so that the index recorded at the explosion can be told from a default.
    route.SetPathIndex(1);
    int destroyed = 0;
    tank->Destroyed.Subscribe([&destroyed] { ++destroyed; });
    view->ShowLine();
    // The tank's whole health in one hit.
    health->Damage(1000);
    Frames(1);
    EXPECT_LT(view->Line().GetPosition(0).z, 30 / 4.5f) << "the range line shrinks at once";
    // With the frame above this is still under the half second, so the event must not have come
    // yet; the 0.06 s below carries it just past.
    Seconds(0.46);
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(tank->IsAlive()) << "alive until it explodes";
    EXPECT_GT(Velocity().z, 0) << "the drive goes on while it dies";
    Seconds(0.06);
    EXPECT_EQ(destroyed, 1);

    const Vector3 at = tank->GetTransform().Position();
    // The event alone does not blow the tank up. The explosion comes from Explode(), which the
    // test calls itself.
    EXPECT_EQ(BlastsAt(at), 0);
    tank->Explode();
    tank->Explode();
    EXPECT_EQ(BlastsAt(at), 1) << "one blast where the tank died, however often it is told";
    EXPECT_EQ(ExplosionsAt(at), 1) << "and one explosion";
    EXPECT_FALSE(tank->IsAlive());
    EXPECT_FALSE(tank->GetSceneObject().ActiveSelf());
    EXPECT_EQ(tank->DeathPosition, at);
    EXPECT_EQ(tank->LastWayPointIndex, 1);
    Seconds(1.5);
    EXPECT_EQ(BlastsAt(at), 0) << "the blast is gone once played";

    // Refilled before the tank is shown again, so that the next 1000 damage kills a tank at full
    // health.
    health->ResetHealthPoints();
    tank->Show();
    EXPECT_TRUE(tank->IsAlive());
    health->Damage(1000);
    Seconds(0.6);
    EXPECT_EQ(destroyed, 2) << "its handlers are back after Show";
    EXPECT_EQ(ExplosionsAt(at), 1) << "2.1 s after it blew up";
    // 1.5 + 0.6 + 2 = 4.1 s since the explosion, just past its 4 s.
    Seconds(2);
    EXPECT_EQ(ExplosionsAt(at), 0) << "gone 4 s after it blew up";
}

TEST_F(TankTest, ExplodingBeforeAnyRouteRecordsTheFirstPoint) {
    MakeTank();
    // A leftover value, so that reading 0 afterwards proves the explosion wrote it.
    tank->LastWayPointIndex = 7;
    tank->Explode();
    EXPECT_EQ(tank->LastWayPointIndex, 0);
}

TEST_F(TankTest, MoveToTargetAlreadyCloseTurnsAndCallsBackWithoutMoving) {
    MakeTank();
    // 0.5 away, inside the distance of 1 at which the move counts as done. The callback therefore
    // runs before the call returns, and no step is played.
    engine::SceneObject& point = Object("Point", {0.5f, 0, 0});
    point.GetTransform().SetEulerAngles({0, 90, 0});
    bool moved = false;
    tank->MoveToTarget(point.GetTransform(), 30, [&moved] { moved = true; });
    EXPECT_TRUE(moved);
    EXPECT_NEAR(tank->GetTransform().EulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(tank->GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(TankTest, MoveToTargetWalksAtItsSpeedThroughWallsUntilWithinOne) {
    MakeTank();
    // 1 deep at z = 5 and 20 wide, so it lies right across the straight way from 0 to 10.
    Unit("Wall", "Untagged", {0, 1, 5}, 0).GetComponent<engine::BoxCollider>()->Size = {20, 4, 1};
    combat_test::UseGameUnits(content);
    engine::SceneObject& point = content.Spawn("units/RedTank", {0, 0, 10}); // a red robot tank
    // Kinematic, so contact with the arriving tank cannot push the point away.
    point.GetComponent<engine::RigidBody>()->SetIsKinematic(true);
    int moved = 0;
    tank->MoveToTarget(point.GetTransform(), 30, [&moved] { ++moved; }); // no golden offer to ask
    // 30 units a second for 0.1 s is 3 units, give or take the frame steps.
    Seconds(0.1);
    EXPECT_NEAR(tank->GetTransform().Position().z, 3, 0.7f);
    // 0.4 s at this speed would cover 12 units, so the move must have ended by itself within 1 of
    // z = 10.
    Seconds(0.3);
    EXPECT_EQ(moved, 1);
    EXPECT_GT(tank->GetTransform().Position().z, 9);
    EXPECT_FALSE(body->IsKinematic()) << "its own body again after the move";
}

TEST_F(TankTest, StopMoveToWaypathWithoutADriveDoesNothingAndAStopKeepsTheAnimationWhenAsked) {
    MakeTank();
    tank->Animator().SetWalkState(30);
    // False asks for the idle animation too, but with no drive to stop the call leaves the
    // animator alone.
    tank->StopMoveToWaypath(false);
    EXPECT_TRUE(Walking()) << "no drive held";
    game::Waypath& route = Route({{0, 0, 50}, {0, 0, 60}});
    tank->MoveToWaypath(&route);
    Steps(2);
    // True stops the body but leaves the walk animation playing.
    tank->StopMoveToWaypath(true);
    EXPECT_TRUE(Walking());
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0));
    Steps(5);
    EXPECT_EQ(Velocity(), Vector3(0, 0, 0)) << "the drive is over";
}

TEST_F(TankTest, TheGoldenHooksUseTheLastExplosionAndKeepTheCursorOnTheRoute) {
    MakeTank();
    game::Waypath& route = Route({{0, 0, 40}, {0, 0, 50}, {0, 0, 60}});
    tank->MoveToWaypath(&route);
    tank->GetTransform().SetPosition({1, 0, 2});
    // Records the tank's place as the death position and moves the cursor from 0 to 1.
    tank->ChangeDeathPositionUntilCheat();
    EXPECT_EQ(tank->DeathPosition, Vector3(1, 0, 2));
    EXPECT_EQ(route.GetPathIndex(), 1);
    EXPECT_EQ(tank->LastWayPointIndex, 1) << "the death place's cursor is the advanced one";
    // Put back by hand, so the 1 below can only come from the recorded index.
    route.SetPathIndex(0);
    tank->MoveToDeathPlace();
    EXPECT_EQ(route.GetPathIndex(), 1) << "back at the death place, the advance is kept";
    // Two calls from cursor 1: the first goes to 2, the last of three points, and the second has
    // nowhere further to go.
    tank->ChangeDeathPositionUntilCheat();
    tank->ChangeDeathPositionUntilCheat();
    EXPECT_EQ(route.GetPathIndex(), 2) << "it stays on the last point";
    EXPECT_EQ(tank->LastWayPointIndex, 2);
    // Both values are written directly to show that the return uses them and not the tank's
    // present state.
    tank->LastWayPointIndex = 1;
    tank->DeathPosition = {3, 0, 4};
    tank->MoveToDeathPlace();
    EXPECT_EQ(tank->GetTransform().Position(), Vector3(3, 0, 4));
    EXPECT_EQ(route.GetPathIndex(), 1);

    // Blown up on a longer route than the one it drives now: the cursor stays on this route.
    tank->LastWayPointIndex = 7;
    // 7 is beyond this route's last index 2, so the cursor is held at 2.
    tank->MoveToDeathPlace();
    EXPECT_EQ(route.GetPathIndex(), 2);
    tank->ResetGoldenTank(); // a tank with no golden offer has no period to end
}

TEST_F(TankTest, DamageReachesTheHealthAndTheTankIsTheCamerasAndWeaponsAim) {
    MakeTank();
    tank->Damage(100);
    // 1000 - 100 = 900, as the starting resistance of 1 leaves the damage unchanged.
    EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 900);
    EXPECT_EQ(&tank->AimTransform(), &tank->GetTransform());
    EXPECT_EQ(&tank->CameraTargetTransform(), &tank->GetTransform());
    EXPECT_EQ(tank->TargetIndicator(), nullptr);
    EXPECT_EQ(&static_cast<game::IMineridden*>(tank)->Health(), health);
}

TEST_F(TankTest, TwoWritersOfTheVelocityInOneStepTheRouteDriveWins) {
    // The drive-in's start-point move is still running when the route drive begins: both set the
    // velocity in the same physics step, the move-to-point first (it began waiting first).
    MakeTank();
    // Opposite to the route, so the sign of the x velocity tells which of the two writers came
    // last.
    engine::SceneObject& startPoint = Object("StartPoint", {-30, 0, 0});
    bool arrived = false;
    // Started before the route drive, because the order in which they begin waiting decides who
    // writes last in a step.
    movement->MoveToPoint(startPoint.GetTransform(), 1800, [&arrived] { arrived = true; });
    game::Waypath& route = Route({{30, 0, 0}, {40, 0, 0}});
    tank->MoveToWaypath(&route);
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        // +7 means the route drive won; the other move would pull the tank toward negative x.
        EXPECT_NEAR(Velocity().x, 420.0f / 60, 1e-3f) << "step " << i;
    }
    EXPECT_GT(tank->GetTransform().Position().x, 0) << "toward the route, away from the start point";
    EXPECT_FALSE(arrived);
}

TEST_F(TankTest, APartItNeedsAndLacksIsAClearError) {
    engine::SceneObject& o = Object("Bare");
    // Inactive before the component is added, so the error comes from the getter call below,
    // inside the try.
    o.SetActive(false);
    auto& bare = o.AddComponent<game::BlueArmyTank>();
    try {
        bare.Movement();
        FAIL() << "no error";
    } catch (const engine::NullReferenceError& e) {
        // The message must name both the missing field and the object, so that a broken template
        // can be found from the text alone.
        EXPECT_NE(std::string(e.what()).find("_movement"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Bare"), std::string::npos) << e.what();
    }
}

} // namespace
