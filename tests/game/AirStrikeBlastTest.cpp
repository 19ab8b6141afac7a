// The air strike's rocket and blast on a real scene with real physics, built from the game's own
// templates: the flight, the one explosion and its fail-safe, the blast's growth and whom it hurts.
#include <cmath>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/offers/NukeExplosion.h"
#include "game/ui/offers/NukeRocket.h"
#include "game/units/Health.h"
#include "game/world/CameraShaker.h"
#include "game/world/Ground.h"
#include "game/world/ICamera.h"
#include "tests/support/TestContent.h"

using engine::Vector3;

namespace {

// Follows the air strike from launch to the end of its blast, judging it by velocities, collider
// radius, health and a counter of destroyed rockets. Rocket() builds a rocket that waits until
// FlyToTarget is called; the test then advances the scene with Frames or Seconds, and the rocket's
// end leaves a blast that Blasts() finds. Blast() skips the flight and starts the growth at once,
// so times in the tests that use it count from that call. A rocket's object goes when it explodes,
// so nothing reached through it may be read after destroyedCount has risen.
testing_support::TestContent& Content() {
    return testing_support::TestContent::Shared();
}

class AirStrike : public combat_test::CombatFixture {
protected:
    // The tween manager is one shared instance, so tweens left from earlier are killed before it
    // joins this test's loop. As a loop system it then advances with the frames the test runs.
    AirStrike() {
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TweenManager::Instance());
        Object("Shaker").AddComponent<game::CameraShaker>();
    }
    ~AirStrike() override { engine::TweenManager::Instance().KillAll(); }

    // A ground slab whose top lies at y 0.
    engine::SceneObject& GroundSlab(Vector3 center = {0, -0.5f, 0}) {
        engine::SceneObject& ground = Object("Ground", center);
        ground.AddComponent<engine::BoxCollider>().Size = {400, 1, 400};
        // This component is what makes the slab set the rocket off; a collider without it is flown
        // through.
        ground.AddComponent<game::Ground>();
        return ground;
    }

    // The rocket as the offer makes it: at the default offset above the aim point, turned -70
    // degrees about x.
    game::NukeRocket& Rocket(Vector3 aim = {0, 0, 0}, Vector3 offset = {0, 120, -120}) {
        engine::SceneObject& rocket = engine::Instantiate(Content().Store().Template("offers/NukeRocket"),
                                                          aim + offset, engine::math::Euler(-70, 0, 0));
        auto* component = rocket.GetComponent<game::NukeRocket>();
        component->Destroyed.Subscribe([this] { ++destroyedCount; });
        return *component;
    }

    std::vector<game::NukeExplosion*> Blasts() { return scene.FindObjectsOfType<game::NukeExplosion>(); }

    // The blast alone, at the origin, started as the rocket starts it.
    game::NukeExplosion& Blast() {
        engine::SceneObject& blast = engine::Instantiate(Content().Store().Template("offers/NukeExplosion"),
                                                         Vector3(0), engine::math::Identity());
        auto* component = blast.GetComponent<game::NukeExplosion>();
        component->Explode();
        return *component;
    }

    // A red unit of radius 0.5 centred `distance` units from the blast, on a kinematic body as
    // the units' bodies are moved by the game.
    engine::SceneObject& RedUnit(float distance, float hp = 1000, std::string tag = "RedTeam") {
        engine::SceneObject& unit = Object("Unit", {distance, 0, 0});
        unit.SetTag(tag);
        unit.AddComponent<engine::RigidBody>().SetIsKinematic(true);
        unit.AddComponent<engine::SphereCollider>().Radius = 0.5f;
        // With hp 0 the unit gets no Health at all, which is how a tagged collider that cannot be
        // hurt is made.
        if (hp > 0) unit.AddComponent<game::Health>().ChangeHealth(hp);
        return unit;
    }
    // The unit must have been made with hp above 0, since the Health found is dereferenced
    // unchecked.
    static float Hp(engine::SceneObject& unit) {
        return unit.GetComponent<game::Health>()->CurrentHealthPoints();
    }

    // Adds up over the rockets made by Rocket(), so a test that launches several sets it back to 0
    // between them.
    int destroyedCount = 0;
};

// --- Flight -------------------------------------------------------------------------------------

TEST_F(AirStrike, TheRocketFlies40UnitsASecondTurningAtMostADegreeAStepAndReachesItsAimIn4Point24Seconds) {
    GroundSlab();
    game::NukeRocket& rocket = Rocket();
    engine::Transform& t = rocket.GetTransform();
    auto& body = *rocket.GetComponent<engine::RigidBody>();
    rocket.FlyToTarget({0, 0, 0});
    float seconds = 0;
    float reachedAt = -1;
    // The six seconds are a cap, well past the expected 4.24, so a rocket that never explodes
    // fails the checks below instead of looping forever.
    while (destroyedCount == 0 && seconds < 6) {
        const engine::Quaternion before = t.Rotation();
        Frames(1);
        seconds += engine::Time::FixedDeltaTime();
        // Leaves before t and body are used again, because the rocket they belong to has just
        // exploded.
        if (destroyedCount) break;
        // The inverse of the old rotation times the new one is the turn made in this step alone.
        // It is normalized because the angle is only right for a unit quaternion.
        const float turned = glm::degrees(glm::angle(glm::normalize(glm::inverse(before) * t.Rotation())));
        ASSERT_LE(turned, 1.0f + 1e-3f) << "at " << seconds << " s";
        // Speed is checked up to and including the step that first comes within the stop distance;
        // after that the loop just waits for the ground.
        if (reachedAt < 0) {
            EXPECT_NEAR(glm::length(body.Velocity()), 40.0f, 0.01f) << "at " << seconds << " s";
            if (glm::length(t.Position()) < game::NukeRocket::StopSteeringDistance) reachedAt = seconds;
        }
    }
    // The start offset (0, 120, -120) is 169.7 units long, which at 40 units a second takes 4.24
    // seconds.
    EXPECT_NEAR(reachedAt, 169.7f / 40, 0.05f);
    EXPECT_EQ(destroyedCount, 1) << "it coasts into the ground and explodes there";
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_LT(glm::length(Blasts()[0]->GetTransform().Position()), 1.5f);
}

TEST_F(AirStrike, PastItsAimPointTheRocketCoastsWithItsLastVelocity) {
    // Starts about 4.24 units from the aim, so a few steps bring it there. No ground is laid, so
    // no contact can end the flight while the velocity is compared.
    game::NukeRocket& rocket = Rocket({0, 0, 0}, {0, 3, -3});
    auto& body = *rocket.GetComponent<engine::RigidBody>();
    rocket.FlyToTarget({0, 0, 0});
    Frames(4); // within a unit of the point after the fourth step
    const Vector3 coasting = body.Velocity();
    Frames(1);
    EXPECT_EQ(destroyedCount, 0);
    EXPECT_NEAR(glm::distance(body.Velocity(), coasting), 0.0f, 1e-3f);
}

TEST_F(AirStrike, TheRocketExplodesOnceOnGroundAndFliesThroughAnythingElse) {
    // The wall's centre is the midpoint of the straight line from the start to the aim, about 85
    // units along, so the rocket meets it after some 2.1 seconds.
    engine::SceneObject& wall = Object("Wall", {0, 60, -60});
    wall.AddComponent<engine::BoxCollider>().Size = {20, 20, 2}; // no Ground: flown through
    GroundSlab();
    GroundSlab({0, -0.5f, 0.5f}); // a second ground touched in the same step
    game::NukeRocket& rocket = Rocket();
    rocket.FlyToTarget({0, 0, 0});
    // By now it has flown 100 units, past the wall but well short of the 169.7 to the ground.
    Seconds(2.5);
    EXPECT_EQ(destroyedCount, 0) << "past the wall, still flying";
    Seconds(3);
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<game::NukeRocket>().size(), 0u) << "the rocket's object is gone";
}

TEST_F(AirStrike, TheCameraTargetStaysAtTheBlastWithNoParent) {
    GroundSlab();
    game::NukeRocket& rocket = Rocket();
    // Taken before launch, since the rocket can no longer be asked for it after the explosion. The
    // target has to outlive the rocket for the checks at the end.
    engine::Transform& target = rocket.CameraTarget().CameraTargetTransform();
    rocket.FlyToTarget({0, 0, 0});
    Seconds(5);
    ASSERT_EQ(destroyedCount, 1);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(target.Parent(), nullptr);
    EXPECT_LT(glm::distance(target.Position(), Blasts()[0]->GetTransform().Position()), 0.5f);
}

// Without ground under it the rocket still explodes, so the offer always gets the camera back.
TEST_F(AirStrike, WithoutGroundTheRocketExplodesBelowItsAimOrTenSecondsAfterLaunch) {
    struct Case {
        const char* Name;
        Vector3 Offset;
        float Before, After;
    };
    // The first case passes its aim at about 4.24 seconds, inside its window. The second starts
    // 1000 units up and covers at most 400 in ten seconds, so the time limit is what ends it.
    for (const Case& c : {Case{"falls below its aim point", {0, 120, -120}, 4.2f, 4.4f},
                          Case{"flies too long", {0, 1000, 0}, 9.9f, 10.1f}}) {
        SCOPED_TRACE(c.Name);
        destroyedCount = 0;
        game::NukeRocket& rocket = Rocket({0, 0, 0}, c.Offset);
        rocket.FlyToTarget({0, 0, 0});
        Seconds(c.Before);
        EXPECT_EQ(destroyedCount, 0);
        Seconds(c.After - c.Before);
        EXPECT_EQ(destroyedCount, 1);
        // A further second would show a second explosion, were the height and time checks both to
        // fire.
        Seconds(1);
        EXPECT_EQ(destroyedCount, 1) << "once";
    }
}

// --- Blast --------------------------------------------------------------------------------------

TEST_F(AirStrike, TheBlastGrowsAUnitEveryFifthOfASecondFrom5To24AndStopsAtFourSeconds) {
    game::NukeExplosion& blast = Blast();
    auto& sphere = *blast.GetComponent<engine::SphereCollider>();
    struct Sample {
        double At;
        float Radius;
    };
    double now = 0;
    for (const Sample s : {Sample{0, 5}, Sample{0.2, 6}, Sample{1.0, 10}, Sample{3.8, 24}}) {
        // Waits until 0.01 s past the sample time, so the growth step due at that moment has run.
        // The radius is 5 plus one for each 0.2 s: at 3.8 s that is 5 + 19 = 24.
        Seconds(s.At - now + 0.01);
        now = s.At + 0.01;
        EXPECT_EQ(sphere.Radius, s.Radius) << "at " << s.At << " s";
        EXPECT_TRUE(blast.IsGrowing());
    }
    // At 4.0 s the growth ends without another step, so the radius stays 24 instead of reaching
    // 25.
    Seconds(4.0 - now + 0.01);
    EXPECT_FALSE(blast.IsGrowing());
    EXPECT_EQ(sphere.Radius, 24);
    EXPECT_FALSE(sphere.IsEnabled()) << "the full-size sphere hurts nothing";
}

TEST_F(AirStrike, TheBlastGoesOnceItsGrowthHasEndedAndItsEffectHasPlayed) {
    Blast();
    Seconds(4.1);
    EXPECT_EQ(Blasts().size(), 1u) << "the fireball still burns";
    Seconds(6);
    EXPECT_EQ(Blasts().size(), 0u);
}

TEST_F(AirStrike, TheBlastHurtsEachTaggedUnitWithHealthOnceAsTheSphereReachesIt) {
    struct Case {
        const char* Name;
        std::string Tag;
        float Hp;
        float Resistance;
        bool DeadBefore;
        float Expected;
    };
    const float damage = 500;
    for (const Case& c : {Case{"tagged with health", "RedTeam", 1000, 1, false, 1000 - damage},
                          Case{"untagged", "BlueTeam", 1000, 1, false, 1000},
                          Case{"resistance 2", "RedTeam", 1000, 2, false, 1000 - damage / 2},
                          Case{"already dead", "RedTeam", 1000, 1, true, 0}}) {
        SCOPED_TRACE(c.Name);
        // At distance 3 the unit lies inside the starting radius of 5, so it is touched from the
        // first moment and through every later step.
        engine::SceneObject& unit = RedUnit(3, c.Hp, c.Tag);
        auto& health = *unit.GetComponent<game::Health>();
        health.ChangeDamageResistance(int(c.Resistance));
        // Damage is divided by the resistance, so multiplying by it here takes exactly all the
        // health.
        if (c.DeadBefore) health.Damage(c.Hp * c.Resistance);
        game::NukeExplosion& blast = Blast();
        Seconds(4.5); // staying inside the whole growth
        EXPECT_FLOAT_EQ(Hp(unit), c.Expected);
        engine::Destroy(unit);
        // The blast is still playing its effect at 4.5 s, so it is removed with the unit and a
        // frame is run before the next case begins.
        engine::Destroy(blast.GetSceneObject());
        Frames(1);
    }
}

TEST_F(AirStrike, ATaggedColliderWithoutHealthTakesNothingAndStopsNothing) {
    // Nearer than the unit behind it, and both within the starting radius of 5, so the collider
    // without Health cannot keep the other from being hurt.
    RedUnit(2, 0);
    engine::SceneObject& behind = RedUnit(4);
    Blast();
    Seconds(1);
    EXPECT_FLOAT_EQ(Hp(behind), 500);
}

TEST_F(AirStrike, AUnitTenUnitsFromTheCentreIsHitWhenTheRadiusReachesTenAfterOneSecond) {
    engine::SceneObject& unit = RedUnit(10.5f); // its near side 10 units out
    Blast();
    // The radius is still 9 here, as it was from 0.8 s; the step to 10 at 1.0 s reaches the unit's
    // near side.
    Seconds(0.95);
    EXPECT_FLOAT_EQ(Hp(unit), 1000);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Hp(unit), 500);
}

TEST_F(AirStrike, AUnitThatComesIntoTheSphereAfterTheGrowthTakesNothing) {
    // At 60 units it is far outside the largest radius of 24, so the growth itself never touches
    // it.
    engine::SceneObject& unit = RedUnit(60);
    Blast();
    Seconds(4.1);
    // Well inside the full radius, but the sphere's collider was disabled when the growth ended.
    unit.GetTransform().SetPosition({2, 0, 0});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Hp(unit), 1000);
}

} // namespace
