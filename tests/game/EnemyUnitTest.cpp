// The red army's vehicles and towers from the game's own templates: both drivers' pursuit at
// their stopping distances, the death chains of transport, tower and tank body in one step, a
// tank driver standing for its body, a tower's pose and fire, and a tank without a walk animation.
#include <functional>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "EnemyBuilder.h"
#include "PoolFixture.h"
#include "TokenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/units/AITankDriver.h"
#include "game/units/AITransportDriver.h"
#include "game/units/Automate.h"
#include "game/units/Health.h"
#include "game/units/Movement.h"
#include "game/units/RedArmyTank.h"
#include "game/units/TankAttack.h"
#include "game/units/Tower.h"
#include "game/units/TowerAttack.h"
#include "game/units/Transport.h"
#include "game/units/TransportAttack.h"

using namespace game;

namespace {

// Units are spawned from copied game templates, given a target or a blow, and then stepped by
// hand, so each check sees the result of a known number of fixed ticks. Control runs from the
// attack zone's current target to the driver, which on its tick passes the target to the attack
// and starts or stops the movement; a tower has no driver and is ticked directly. Damage runs the
// other way, from the unit's health through its events to the token drop, without a frame in
// between. The fixture prepares the projectile and particle pools before a unit is spawned.
class EnemyUnitTest : public combat_test::PoolFixture {
protected:
    // The projectile entries share the one "Bullet" template and the particle entries share
    // "Flash". Both templates are written before the pools that refer to them by name, and the
    // entry names are the keys to keep in step with the unit templates.
    EnemyUnitTest() {
        combat_test::UseGameUnits(content);
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 8}, {"Tank", "Bullet", 8}, {"Rocket", "Bullet", 8}});
        ParticlePool({{"BulletExplosion", "Flash", 4}, {"Fire", "Flash", 2}});
    }
    // A copy of the unit template `file` at the origin, its body held still (no ground here).
    engine::SceneObject& Spawn(const std::string& file, engine::Vector3 at = {}) {
        // The path is relative to the templates folder and has no extension: "units/RedTank"
        // stands for templates/units/RedTank.json. A unit without a RigidBody is returned as it
        // is.
        engine::SceneObject& o = content.Spawn(file, at);
        if (auto* body = o.GetComponent<engine::RigidBody>()) body->SetIsKinematic(true);
        return o;
    }
    // Returns the component, not the object, so a test can hand its address to a zone or an attack
    // and still move it later through its transform.
    combat_test::TestTarget& TargetAt(engine::Vector3 at) {
        return Object("Target", at).AddComponent<combat_test::TestTarget>();
    }
};

// Stop and engage strictly below the stopping distance; at it or beyond, drive on and forget.
struct PursuitCase {
    const char* Name;
    const char* Template;
    float Distance;
    bool Engages;
};

class Pursuit : public EnemyUnitTest, public ::testing::WithParamInterface<PursuitCase> {};

// The unit stands at the origin and the target lies straight ahead on z, so the z value is the
// distance. The two driver types are reduced to three handles (attack target, movement, tick), and
// the assertions after the branch serve both.
TEST_P(Pursuit, StopsAndEngagesOnlyBelowTheStoppingDistance) {
    const PursuitCase& c = GetParam();
    engine::SceneObject& unit = Spawn(c.Template);
    combat_test::TestTarget& target = TargetAt({0, 0, c.Distance});
    std::function<ITarget*()> attackTarget;
    Movement* movement = nullptr;
    IFixedUpdateLoop* driver = nullptr;
    if (auto* tank = unit.GetComponent<AITankDriver>()) {
        tank->AttackZone()->SetCurrentTarget(&target);
        // The driver pointer is captured by value because the variable ends with the if block
        // while the function is called after it. Calling it reads the attack's target afresh each
        // time.
        attackTarget = [tank] { return tank->ControlledTransport().Attack().Target(); };
        movement = &tank->ControlledTransport().Movement();
        driver = tank;
    } else {
        auto* transport = unit.GetComponent<AITransportDriver>();
        transport->AttackZone()->SetCurrentTarget(&target);
        attackTarget = [transport] { return transport->ControlledTransport().Attack().Target(); };
        movement = &transport->ControlledTransport().Movement();
        driver = transport;
    }
    driver->FixedTick();
    EXPECT_EQ(attackTarget() == &target, c.Engages);
    EXPECT_EQ(movement->IsMoving(), !c.Engages);
    // A unit that never engaged has no target to forget, so the second half applies to the near
    // cases only.
    if (!c.Engages) return;
    // The zone still holds the target, now at 200 and far beyond either stopping distance. The
    // driver must therefore clear the attack by distance alone and set off again.
    target.GetTransform().SetPosition({0, 0, 200}); // out of reach again: the attack forgets it
    driver->FixedTick();
    EXPECT_EQ(attackTarget(), nullptr);
    EXPECT_TRUE(movement->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(Table, Pursuit,
                         ::testing::Values(PursuitCase{"tank_74_9", "units/RedTank", 74.9f, true},
                                           PursuitCase{"tank_75", "units/RedTank", 75.0f, false},
                                           PursuitCase{"tank_75_1", "units/RedTank", 75.1f, false},
                                           PursuitCase{"transport_24_9", "units/BTR", 24.9f, true},
                                           PursuitCase{"transport_25", "units/Hammer", 25.0f, false},
                                           PursuitCase{"bike_24_9", "units/Bike", 24.9f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An empty zone differs from a target out of reach: in both cases the attack forgets, but here the
// vehicle halts where the other case drives on.
TEST_F(EnemyUnitTest, WithoutATargetTheVehicleStopsAndItsAttackForgets) {
    auto& driver = *Spawn("units/BTR").GetComponent<AITransportDriver>();
    combat_test::TestTarget& target = TargetAt({0, 0, 10});
    driver.AttackZone()->SetCurrentTarget(&target);
    driver.FixedTick();
    // Asserted first so that the null found later is a target given up, not one that was never
    // set.
    ASSERT_EQ(driver.ControlledTransport().Attack().Target(), &target);
    driver.AttackZone()->SetCurrentTarget(nullptr);
    driver.FixedTick();
    EXPECT_EQ(driver.ControlledTransport().Attack().Target(), nullptr);
    EXPECT_FALSE(driver.ControlledTransport().Movement().IsMoving());
}

// What each kind's death does, in the order it does it, within the step of the killing hit. The
// driver heard Destroyed first (it subscribed when it woke), so its Dead comes before the test's
// own Destroyed handler, and both before any token drops.
struct DeathCase {
    const char* Name;
    const char* Template;
    std::vector<std::string> Order;
    size_t Tokens;
};

class DeathChain : public EnemyUnitTest, public ::testing::WithParamInterface<DeathCase> {};

// The handlers write strings into one list, so a single comparison checks both the order of events
// and the state each one saw. The list and the counter are captured by reference and outlive the
// unit, which is gone before the test ends.
TEST_P(DeathChain, HappensInOneStepAndTheObjectIsGoneAfterTheFrame) {
    const DeathCase& c = GetParam();
    combat_test::TweenClock tweens{loop};
    combat_test::TokenPool();
    engine::SceneObject& unit = Spawn(c.Template);
    // A reference that turns false once the object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<engine::SceneObject> held = &unit;
    std::vector<std::string> order;
    // Counts at the moment of the call. Inside a handler it gives the tokens lying there at that
    // point, and zero in each expected string proves that the drop comes later.
    auto tokens = [this] { return std::to_string(combat_test::LyingTokens(scene).size()); };
    ITarget* target = nullptr;
    if (auto* tank = unit.GetComponent<AITankDriver>()) {
        target = tank;
        tank->ControlledTransport().Destroyed().Subscribe(
            [&, tank] { order.push_back("Destroyed alive=" + std::to_string(tank->IsAlive())); });
        tank->Dead.Subscribe([&] { order.push_back("Dead tokens=" + tokens()); });
    } else if (auto* driver = unit.GetComponent<AITransportDriver>()) {
        target = driver;
        driver->ControlledTransport().Destroyed().Subscribe(
            [&, driver] { order.push_back("Destroyed alive=" + std::to_string(driver->IsAlive())); });
        // The driver offers the vehicle's own token holder, not a second one, so whoever asks
        // either of them reaches the same tokens.
        EXPECT_EQ(driver->TokensHolder(), driver->ControlledTransport().VehicleTokensHolder());
        driver->Dead.Subscribe([&, driver] {
            order.push_back("Dead alive=" + std::to_string(driver->IsAlive()) + " tokens=" + tokens());
        });
    } else {
        auto* tower = unit.GetComponent<Tower>();
        target = tower;
        tower->Destroyed().Subscribe([&] { order.push_back("Destroyed tokens=" + tokens()); });
    }
    // One blow far above the unit's hit points. No tick follows before the next checks, so
    // everything they find happened inside this call.
    target->Damage(1e6f);
    EXPECT_EQ(order, c.Order);
    EXPECT_EQ(combat_test::LyingTokens(scene).size(), c.Tokens) << "dropped in the same step";
    EXPECT_FALSE(target->IsAlive());
    // The object outlives the killing call and goes with the next frame. The target and driver
    // pointers must not be used after this line, which is why the IsAlive check stands before it.
    Frames(1);
    EXPECT_FALSE(held) << "the object is gone, its driver with it";
}

// Flags print as 0 or 1, so "alive=0" means the driver already counted as dead when its handler
// ran. The tank row records no flag under Dead, and the tower has a single event because it has no
// driver. The last number is the total of tokens lying after the blow: four for the BTR and the
// tower, two for the bike, none for the tank body.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathChain,
    ::testing::Values(
        DeathCase{"transport", "units/BTR", {"Dead alive=0 tokens=0", "Destroyed alive=0"}, 4},
        DeathCase{"bike", "units/Bike", {"Dead alive=0 tokens=0", "Destroyed alive=0"}, 2},
        DeathCase{"tower", "units/Tower", {"Destroyed tokens=0"}, 4},
        DeathCase{"tank_body_drops_nothing", "units/RedTank", {"Dead tokens=0", "Destroyed alive=0"}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EnemyUnitTest, TankDriverStandsForItsBody) {
    auto& driver = *Spawn("units/RedTank").GetComponent<AITankDriver>();
    RedArmyTank& body = driver.ControlledTransport();
    const float full = body.Health().CurrentHealthPoints();
    EXPECT_FALSE(driver.IsLowPriority());
    EXPECT_EQ(driver.TargetIndicator(), body.TargetIndicator());
    EXPECT_EQ(&driver.AimTransform(), &driver.GetTransform());
    driver.Damage(100);
    EXPECT_FLOAT_EQ(body.Health().CurrentHealthPoints(), full - 100) << "hurt through the body's health";
    EXPECT_TRUE(driver.IsAlive());
    // After the first 100 points the body has full - 100 left, so a blow of full is sure to finish
    // it whatever the template's value is. It goes to the body directly, and the driver must still
    // report the death.
    body.Health().Damage(full);
    EXPECT_FALSE(driver.IsAlive()) << "alive while the body's hit points last";
}

TEST_F(EnemyUnitTest, TowerAimsAndFiresOnlyWhileItsZoneHoldsATarget) {
    auto& tower = *Spawn("units/Tower").GetComponent<Tower>();
    engine::Animator& gunner =
        *tower.GetTransform().Find("Post/Gunner")->GetSceneObject().GetComponent<engine::Animator>();
    Weapon& gun = tower.Attack().Weapon();
    tower.FixedTick();
    EXPECT_FALSE(gunner.GetBool("Shooting")) << "idle without a target";
    // CanFire serves as the record of a shot: it is true while the weapon is ready and turns false
    // once it has fired. Being ready after a tick therefore means nothing was shot.
    EXPECT_TRUE(gun.CanFire()) << "and silent";

    combat_test::TestTarget& target = TargetAt({0, 0, 20});
    target.Alive = false; // it does not test whether the target lives
    tower.AttackZone()->SetCurrentTarget(&target);
    tower.FixedTick();
    EXPECT_TRUE(gunner.GetBool("Shooting"));
    EXPECT_FALSE(gun.CanFire()) << "fired, and cooling down";
    const engine::Quaternion facing = tower.GetTransform().Rotation();
    tower.AttackZone()->SetCurrentTarget(nullptr);
    tower.FixedTick();
    EXPECT_FALSE(gunner.GetBool("Shooting"));
    EXPECT_EQ(tower.GetTransform().Rotation(), facing) << "a tower never turns";
}

// The attack is given its target and ticked directly, without zone or driver, so one call is
// exactly one turning step. The target lies straight behind, the largest turn possible, which
// keeps the speed limit in force.
TEST_F(EnemyUnitTest, TransportTurretTurnsAtMostItsSpeedAndFiresWhateverItsHeading) {
    auto& driver = *Spawn("units/Hammer").GetComponent<AITransportDriver>();
    TransportAttack& attack = driver.ControlledTransport().Attack();
    combat_test::TestTarget& behind = TargetAt({0, 0, -10});
    attack.SetTarget(&behind);
    engine::Transform& turret = driver.GetTransform().Find("Body/Turret")->GetSceneObject().GetTransform();
    attack.FixedTick();
    // At 180 degrees either direction is equally short, so the absolute value accepts a turn to
    // either side.
    EXPECT_NEAR(std::abs(turret.EulerAngles().y), 25, 0.5f) << "25 degrees of the 180 in one step";
    EXPECT_FALSE(attack.Weapon().CanFire()) << "it fired all the same";
}

// The derived template clears only the animator field and keeps the rest of the tank. The target
// at 200 is beyond the stopping distance of 75, so the first tick starts the movement and the
// emptied zone stops it; both changes must work with no animator to tell.
TEST_F(EnemyUnitTest, EnemyTankWithoutAWalkAnimationMovesAndStops) {
    content.Template("Plain", R"({"template": "units/RedTank", "name": "Plain",
        "overrides": {".": {"fields": {"RedArmyTank": {"_robotAnimator": null}}}}})");
    auto& driver = *Spawn("Plain").GetComponent<AITankDriver>();
    combat_test::TestTarget& target = TargetAt({0, 0, 200});
    driver.AttackZone()->SetCurrentTarget(&target);
    driver.FixedTick();
    EXPECT_TRUE(driver.ControlledTransport().Movement().IsMoving());
    driver.AttackZone()->SetCurrentTarget(nullptr);
    driver.FixedTick();
    EXPECT_FALSE(driver.ControlledTransport().Movement().IsMoving());
}

} // namespace
