// The drone ally, built from templates through the content store and run in the frame loop: its
// patrol between the points around the tank (the stay, the move to the next point, the claims the
// drones share), its flight at a live target, the attack within range, the return to patrol, the
// drone that finds every point taken, and the content checks of the drone and its patrol route.
#include <cmath>
#include <string>
#include <vector>

#include "PoolFixture.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Errors.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/units/AttackZone.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/DroneAttackState.h"
#include "game/units/DroneMovementToTargetState.h"
#include "game/units/DronePatrolState.h"
#include "game/units/DronePatrolWaypath.h"
#include "game/units/PatrolPoint.h"
#include "game/units/Weapon.h"
#include "game/world/MaterialChanger.h"

using engine::Vector3;

namespace {

// A drone flying 10 units a second, its gun cooling down for 0.5 s.
const char* DroneJson = R"({"name": "Drone", "components": [
    {"type": "TransformMovement", "_speed": 10, "_rotationSpeed": 10},
    {"type": "MaterialChanger", "_meshRenderers": [{"ref": "Body", "component": "MeshRenderer"}],
     "_defaultMaterial": {"asset": "Gold"}},
    {"type": "BlueArmyDrone", "_movement": {"ref": ".", "component": "TransformMovement"},
     "_weapon": {"ref": "Gun", "component": "Automate"}, "_bodyTransform": {"ref": "."},
     "_materialChanger": {"ref": ".", "component": "MaterialChanger"}}],
  "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "Primitive": "Box"}]},
    {"name": "Gun", "components": [{"type": "Automate", "DamageValue": 5, "Cooldown": 0.5,
      "_selfTag": "BlueTeam", "_enemyTag": "RedTeam", "_bulletSpeed": 50}]}]})";

// A route of `count` points 20 apart on a line at height 10, each point's Id its index.
std::string RouteJson(int count) {
    std::string refs, points;
    for (int i = 0; i < count; ++i) {
        const std::string name = "Point" + std::to_string(i);
        refs += (i ? ", " : "") + std::string(R"({"ref": ")") + name + R"(", "component": "PatrolPoint"})";
        points += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                  R"(", "transform": {"position": [)" + std::to_string(20 * i) +
                  R"(, 10, 0]}, "components": [{"type": "PatrolPoint", "Id": )" + std::to_string(i) + "}]}";
    }
    return R"({"name": "Route", "components": [{"type": "DronePatrolWaypath", "_patrolPoints": [)" + refs +
           R"(]}], "children": [)" + points + "]}";
}

class Drones : public combat_test::PoolFixture {
protected:
    Drones() {
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 4}});
        ParticlePool({{"BulletExplosion", "Flash", 2}});
        content.Asset("Gold", R"({"type": "Material", "Color": "#e0b030"})");
        content.Template("Drone", DroneJson);
        zone = &Object("Tank").AddComponent<game::AttackZone>();
        zone->SetEnabled(false); // the tests hand it its target
    }

    game::DronePatrolWaypath& Route(int points) {
        content.Template("Route", RouteJson(points));
        route = content.Spawn("Route").GetComponent<game::DronePatrolWaypath>();
        return *route;
    }
    game::PatrolPoint& Point(int id) {
        return *scene.Find("Route/Point" + std::to_string(id))->GetComponent<game::PatrolPoint>();
    }
    // A drone at `at`, started as the tank's model starts it (with the tank's zone unless given).
    game::BlueArmyDrone& Drone(Vector3 at = {}, game::AttackZone* attackZone = nullptr) {
        auto& drone = *content.Spawn("Drone", at).GetComponent<game::BlueArmyDrone>();
        drone.Init(route, attackZone ? attackZone : zone);
        return drone;
    }
    combat_test::TestTarget& Target(Vector3 at) {
        auto& target = Object("Target", at).AddComponent<combat_test::TestTarget>();
        zone->SetCurrentTarget(&target);
        return target;
    }

    // Frames of 1/64 s: the stay adds up exactly.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame(1.0 / 64);
    }
    template <class State> static bool In(const game::BlueArmyDrone& drone) {
        return dynamic_cast<State*>(drone.CurrentState()) != nullptr;
    }
    static game::PatrolPoint* Held(const game::BlueArmyDrone& drone) {
        auto* patrol = dynamic_cast<game::DronePatrolState*>(drone.CurrentState());
        return patrol ? patrol->HeldPoint() : nullptr;
    }
    static Vector3 At(const game::BlueArmyDrone& drone) { return drone.GetTransform().Position(); }
    int ShotsInFlight() {
        int live = 0;
        for (engine::SceneObject* shot : Copies("Projectiles", "Automate"))
            live += shot->ActiveInHierarchy();
        return live;
    }

    game::AttackZone* zone = nullptr;
    game::DronePatrolWaypath* route = nullptr;
};

TEST_F(Drones, EachClaimsTheFirstFreePointAndFliesToIt) {
    Route(3);
    game::BlueArmyDrone& a = Drone({0, 10, 30});
    game::BlueArmyDrone& b = Drone({0, 10, 30});
    EXPECT_EQ(Held(a), &Point(0));
    EXPECT_EQ(Held(b), &Point(1));
    EXPECT_FALSE(Point(0).IsFree);
    EXPECT_FALSE(Point(1).IsFree);
    EXPECT_TRUE(Point(2).IsFree);

    Ticks(64);
    // 30 away at 10 a second: a third of the way.
    EXPECT_NEAR(glm::distance(At(a), Vector3(0, 10, 0)), 20, 0.01f);
    Ticks(2 * 64);
    EXPECT_NEAR(glm::distance(At(a), Vector3(0, 10, 0)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(At(b), Vector3(20, 10, 0)), std::sqrt(20.0f * 20 + 30 * 30) - 30, 0.01f);
    // Turned toward the point it flew to, along -z, at 180 degrees a second.
    EXPECT_NEAR(a.GetTransform().Forward().z, -1, 1e-3f);
}

TEST_F(Drones, TheHolderOfTheLastPointMovesOnToTheFirstAfterMoreThanItsStay) {
    Route(3);
    Drone();
    Drone();
    game::BlueArmyDrone& last = Drone();
    ASSERT_EQ(Held(last), &Point(2));

    // The stay counts from the claim: after 3 s exactly it still holds point 2.
    Ticks(3 * 64 + 1);
    EXPECT_EQ(Held(last), &Point(2));
    EXPECT_FALSE(Point(2).IsFree);
    Ticks(1);
    EXPECT_EQ(Held(last), &Point(0));
    EXPECT_TRUE(Point(2).IsFree);

    const Vector3 before = At(last);
    Ticks(1);
    EXPECT_LT(glm::distance(At(last), Vector3(0, 10, 0)), glm::distance(before, Vector3(0, 10, 0)));
}

TEST_F(Drones, TheStayCountsTravelSoADroneStillOnItsWayMovesOn) {
    Route(2);
    game::BlueArmyDrone& drone = Drone({0, 10, 100});
    Ticks(3 * 64 + 2);
    EXPECT_EQ(Held(drone), &Point(1));
    EXPECT_GT(glm::distance(At(drone), Vector3(0, 10, 0)), 60);
}

TEST_F(Drones, FliesAtALiveTargetAttacksWithinRangeAndPatrolsAgainWhenItDies) {
    Route(3);
    game::BlueArmyDrone& drone = Drone({0, 10, -5});
    Ticks(8);
    EXPECT_EQ(At(drone), Vector3(0, 10, -3.75f));
    combat_test::TestTarget& target = Target({0, 10, -100});

    // The tick that sees the target leaves patrol and frees the point, and still flies toward the
    // point once.
    Ticks(1);
    EXPECT_TRUE((In<game::DroneMovementToTargetState>(drone)));
    EXPECT_TRUE(Point(0).IsFree);
    EXPECT_EQ(At(drone), Vector3(0, 10, -3.59375f));

    // From the next tick on it flies at the target: 60 away at 10 a second, within 25 after 3.5 s,
    // with no shot before.
    target.GetTransform().SetPosition(At(drone) + Vector3(0, 0, -60));
    Ticks(223);
    EXPECT_TRUE((In<game::DroneMovementToTargetState>(drone)));
    EXPECT_EQ(ShotsInFlight(), 0);
    EXPECT_NEAR(glm::distance(At(drone), target.GetTransform().Position()), 25.156f, 0.01f);
    for (int i = 0; i < 3 && !In<game::DroneAttackState>(drone); ++i)
        Ticks(1);
    ASSERT_TRUE((In<game::DroneAttackState>(drone)));
    const Vector3 stopped = At(drone);
    EXPECT_NEAR(glm::distance(stopped, target.GetTransform().Position()), 25, 0.16f);
    EXPECT_EQ(ShotsInFlight(), 0);
    Ticks(1);
    EXPECT_EQ(ShotsInFlight(), 1);

    // It hovers where it stopped, even when the target moves away.
    target.GetTransform().SetPosition({0, 10, 120});
    Ticks(64);
    EXPECT_EQ(At(drone), stopped);
    EXPECT_TRUE((In<game::DroneAttackState>(drone)));
    EXPECT_GE(ShotsInFlight(), 2);

    // The first free point it claims is its own again.
    target.Alive = false;
    Ticks(1);
    EXPECT_TRUE((In<game::DronePatrolState>(drone)));
    EXPECT_EQ(Held(drone), &Point(0));
    EXPECT_FALSE(Point(0).IsFree);
}

TEST_F(Drones, ADeadOrGoneTargetIsNoTarget) {
    Route(1);
    game::BlueArmyDrone& drone = Drone();
    combat_test::TestTarget& target = Target({0, 0, 60});
    target.Alive = false;
    Ticks(5);
    EXPECT_TRUE((In<game::DronePatrolState>(drone)));

    target.Alive = true;
    Ticks(2);
    EXPECT_TRUE((In<game::DroneMovementToTargetState>(drone)));
    engine::Destroy(target.GetSceneObject());
    Ticks(2);
    EXPECT_TRUE((In<game::DronePatrolState>(drone)));
}

TEST_F(Drones, TheAttackTurnsAtMostFourDegreesATick) {
    Route(1);
    game::BlueArmyDrone& drone = Drone({0, 10, 0});
    Target({20, 10, 0}); // within range, to the right of a drone that faces +z
    Ticks(2);            // patrol sees it, the flight finds it in range
    ASSERT_TRUE((In<game::DroneAttackState>(drone)));
    Ticks(1);
    const float heading = std::atan2(drone.GetTransform().Forward().x, drone.GetTransform().Forward().z);
    EXPECT_NEAR(heading * engine::math::Rad2Deg, 4, 0.01f);
    Ticks(5);
    const float later = std::atan2(drone.GetTransform().Forward().x, drone.GetTransform().Forward().z);
    EXPECT_NEAR(later * engine::math::Rad2Deg, 24, 0.01f);
}

TEST_F(Drones, FreeAllSpaceFreesEveryPointSoTheNextEntryMayClaimOneInUse) {
    Route(2);
    game::BlueArmyDrone& a = Drone();
    Drone();
    route->FreeAllSpace();
    EXPECT_TRUE(Point(0).IsFree);
    EXPECT_TRUE(Point(1).IsFree);

    game::BlueArmyDrone& c = Drone();
    EXPECT_EQ(Held(c), &Point(0));
    EXPECT_EQ(Held(a), &Point(0));
    EXPECT_FALSE(Point(0).IsFree);
}

TEST_F(Drones, WithEveryPointTakenADroneHoversAndStillLeavesForATarget) {
    Route(1);
    // The first drone watches a zone of its own that stays empty, so it keeps the point.
    auto& quietZone = Object("Quiet").AddComponent<game::AttackZone>();
    quietZone.SetEnabled(false);
    game::BlueArmyDrone& holder = Drone({0, 10, 10}, &quietZone);
    game::BlueArmyDrone& second = Drone({5, 10, 10});
    EXPECT_TRUE((In<game::DronePatrolState>(second)));
    EXPECT_EQ(Held(second), nullptr);
    Ticks(2 * 64);
    EXPECT_EQ(At(second), Vector3(5, 10, 10));
    EXPECT_EQ(Held(holder), &Point(0));

    combat_test::TestTarget& target = Target({5, 10, 100});
    Ticks(1);
    EXPECT_TRUE((In<game::DroneMovementToTargetState>(second)));
    EXPECT_EQ(Held(holder), &Point(0));
    Ticks(1);
    EXPECT_GT(At(second).z, 10);

    // Back on patrol with the point still taken, it holds none again.
    target.Alive = false;
    Ticks(1);
    EXPECT_TRUE((In<game::DronePatrolState>(second)));
    EXPECT_EQ(Held(second), nullptr);
    EXPECT_EQ(Held(holder), &Point(0));
}

TEST_F(Drones, DronesBackOnPatrolTogetherShareOutThePoints) {
    Route(1);
    game::BlueArmyDrone& first = Drone({0, 10, 10});
    game::BlueArmyDrone& second = Drone({5, 10, 10});
    combat_test::TestTarget& target = Target({5, 10, 100});
    Ticks(2);
    EXPECT_TRUE((In<game::DroneMovementToTargetState>(first)));
    EXPECT_TRUE((In<game::DroneMovementToTargetState>(second)));

    // Back on patrol, one of them holds the point again and the other none.
    target.Alive = false;
    Ticks(1);
    EXPECT_TRUE((In<game::DronePatrolState>(first)));
    EXPECT_TRUE((In<game::DronePatrolState>(second)));
    EXPECT_NE(Held(first) == &Point(0), Held(second) == &Point(0));
    EXPECT_FALSE(Point(0).IsFree);
}

TEST_F(Drones, AHoveringDroneClaimsThePointThatFrees) {
    Route(1);
    game::BlueArmyDrone& first = Drone({0, 10, 0});
    game::BlueArmyDrone& second = Drone({0, 10, 30});
    ASSERT_EQ(Held(second), nullptr);

    // The first drone's stay ends after 3 s: it frees its point and takes it again unclaimed, and
    // the second claims it at its next tick and flies there.
    Ticks(3 * 64 + 1);
    EXPECT_EQ(Held(second), nullptr);
    EXPECT_EQ(At(second), Vector3(0, 10, 30));
    Ticks(2);
    EXPECT_EQ(Held(second), &Point(0));
    EXPECT_FALSE(Point(0).IsFree);
    EXPECT_LT(At(second).z, 30);
    EXPECT_EQ(Held(first), &Point(0));
}

TEST_F(Drones, ADestroyedDroneFreesItsPoint) {
    Route(1);
    game::BlueArmyDrone& drone = Drone();
    drone.Destroy();
    EXPECT_FALSE(Point(0).IsFree); // gone at the end of the frame
    Ticks(1);
    EXPECT_EQ(scene.Find("Drone"), nullptr);
    EXPECT_TRUE(Point(0).IsFree);
}

TEST_F(Drones, BeforeInitItDoesNothingAndInitNeedsBothParts) {
    Route(1);
    engine::SceneObject& o = content.Spawn("Drone", {1, 2, 3});
    auto& drone = *o.GetComponent<game::BlueArmyDrone>();
    Ticks(64);
    EXPECT_EQ(drone.CurrentState(), nullptr);
    EXPECT_EQ(o.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(Point(0).IsFree);

    EXPECT_THROW(drone.Init(nullptr, zone), engine::InvalidOperationError);
    try {
        drone.Init(route, nullptr);
        ADD_FAILURE() << "Init took no attack zone";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("BlueArmyDrone on 'Drone'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("attack zone"), std::string::npos) << e.what();
    }
}

TEST_F(Drones, ItsMaterialChangerPaintsTheBody) {
    Route(1);
    game::BlueArmyDrone& drone = Drone();
    auto* body = scene.Find("Drone/Body")->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(body->GetMaterial().Get(), nullptr);
    drone.MaterialChanger().ResetMaterial();
    EXPECT_EQ(body->GetMaterial().Get(), &content.Store().LoadAsset<engine::Material>("Gold"));
}

TEST_F(Drones, TheNextPlaceWrapsAndAnEmptyRouteHasNone) {
    game::DronePatrolWaypath& three = Route(3);
    EXPECT_EQ(three.GetNextPlace(0), &Point(1));
    EXPECT_EQ(three.GetNextPlace(1), &Point(2));
    EXPECT_EQ(three.GetNextPlace(2), &Point(0));

    content.Template("Empty", R"({"name": "Empty", "components": [{"type": "DronePatrolWaypath"}]})");
    auto& empty = *content.Spawn("Empty").GetComponent<game::DronePatrolWaypath>();
    EXPECT_EQ(empty.GetFreePoint(), nullptr);
    EXPECT_EQ(empty.GetNextPlace(0), nullptr);
}

TEST_F(Drones, BrokenDronesAndRoutesAreRefusedWhereTheyAreRead) {
    struct Case {
        std::string Json;
        const char* Path;
    };
    const std::string droneParts = R"({"type": "TransformMovement"}, {"type": "MaterialChanger"},
        {"type": "Automate", "_selfTag": "BlueTeam", "_enemyTag": "RedTeam"})";
    const std::string movement = R"("_movement": {"ref": ".", "component": "TransformMovement"})";
    const std::string weapon = R"("_weapon": {"ref": ".", "component": "Automate"})";
    const std::string body = R"("_bodyTransform": {"ref": "."})";
    const std::string changer = R"("_materialChanger": {"ref": ".", "component": "MaterialChanger"})";
    auto drone = [&](const std::string& fields) {
        return R"({"name": "Bad", "components": [)" + droneParts + R"(, {"type": "BlueArmyDrone", )" +
               fields + "}], \"children\": [{\"name\": \"Child\"}]}";
    };
    const Case cases[] = {
        {drone(weapon + ", " + body + ", " + changer), "components[3]._movement"},
        {drone(movement + ", " + body + ", " + changer), "components[3]._weapon"},
        {drone(movement + ", " + weapon + ", " + changer), "components[3]._bodyTransform"},
        {drone(movement + ", " + weapon + ", " + body), "components[3]._materialChanger"},
        {R"({"name": "Bad", "components": [{"type": "DronePatrolWaypath", "_patrolPoints": [
            {"ref": "P0", "component": "PatrolPoint"}, {"ref": "P1", "component": "PatrolPoint"}]}],
           "children": [{"name": "P0", "components": [{"type": "PatrolPoint", "Id": 0}]},
                        {"name": "P1", "components": [{"type": "PatrolPoint", "Id": 2}]}]})",
         "components[0]._patrolPoints[1]"},
        {R"({"name": "Bad", "components": [{"type": "DronePatrolWaypath", "_patrolPoints": [
            {"ref": "P0", "component": "PatrolPoint"}, {"ref": "Missing", "component": "PatrolPoint"}]}],
           "children": [{"name": "P0", "components": [{"type": "PatrolPoint", "Id": 0}]}]})",
         "_patrolPoints[1]"},
        {R"({"name": "Bad", "components": [{"type": "PatrolPoint", "Id": -1}]})", "components[0].Id"},
        // A part that would outlive the drone: the gun on the object above it.
        {R"({"name": "Bad", "components": [{"type": "Automate", "_selfTag": "BlueTeam", "_enemyTag": "RedTeam"}],
            "children": [{"name": "Drone", "components": [{"type": "TransformMovement"}, {"type": "MaterialChanger"},
              {"type": "BlueArmyDrone", "_movement": {"ref": "Drone", "component": "TransformMovement"},
               "_weapon": {"ref": ".", "component": "Automate"}, "_bodyTransform": {"ref": "Drone"},
               "_materialChanger": {"ref": "Drone", "component": "MaterialChanger"}}]}]})",
         "_weapon"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "Bad" + std::to_string(i++);
        content.Template(name, c.Json);
        try {
            content.Store().Template(name);
            ADD_FAILURE() << c.Json << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name + ".json"), std::string::npos) << e.what();
        }
    }
}

} // namespace
