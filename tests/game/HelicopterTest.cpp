// The support helicopter built from the game's own template, on a real scene with real physics and
// pools, ticked each frame as its phone ticks it: its flight along a route of three points, its
// stops to fight, its idling and its flight home once the fuel has ended.
#include <cmath>

#include "PoolFixture.h"
#include "engine/content/ContentError.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenManager.h"
#include "game/units/BlueArmyHelicopter.h"
#include "game/units/Health.h"
#include "game/units/TargetFinderService.h"
#include "game/units/Weapon.h"
#include "game/world/Rotator.h"
#include "game/world/Waypath.h"

using engine::Vector3;

namespace {

class Helicopter : public combat_test::PoolFixture {
protected:
    // Order matters: the files and the shot and effect templates are in place before the pools and
    // the helicopter that use them, and the route exists before Init receives it.
    Helicopter() {
        // The idle state's level-out is a tween.
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TweenManager::Instance());
        for (const char* file : {"templates/units/Helicopter.json", "assets/materials/TeamBlue.json",
                                 "assets/materials/Visor.json", "assets/materials/Gunmetal.json",
                                 "assets/audio/GameMixer.json", "audio/Helicopter.wav"})
            content.CopyFromGame(file);
        ShotTemplate("Bullet");
        EffectTemplate("Flash");
        ProjectilePool({{"Automate", "Bullet", 4}});
        ParticlePool({{"BulletExplosion", "Flash", 1}});
        // A, B and C straight ahead at the height it flies.
        content.Load(scene, R"({"objects": [{"name": "Route", "components": [{"type": "Waypath",
            "_pathes": [{"ref": "Route/A"}, {"ref": "Route/B"}, {"ref": "Route/C"}]}],
            "children": [{"name": "A", "transform": {"position": [0, 8, 10]}},
                         {"name": "B", "transform": {"position": [0, 8, 20]}},
                         {"name": "C", "transform": {"position": [0, 8, 30]}}]}]})");
        Route = scene.Find("Route")->GetComponent<game::Waypath>();
        Heli = content.Spawn("units/Helicopter", {0, 8, 0}).GetComponent<game::BlueArmyHelicopter>();
        Heli->Init(*Route);
    }

    // The tween manager is shared by all tests. This runs before the base class tears down the
    // scene, so no tween is left holding a body that has been destroyed.
    ~Helicopter() override { engine::TweenManager::Instance().KillAll(); }

    // Frames of 0.02 s, the helicopter ticked before each as its phone ticks it.
    void Fly(double seconds) {
        // Adding a half rounds to the nearest frame; the cast alone would lose one when the
        // division lands just below a whole number.
        for (int i = 0; i < int(seconds / 0.02 + 0.5); ++i) {
            Heli->Tick();
            Frames(1);
        }
    }
    Vector3 At() const { return Heli->GetTransform().Position(); }
    float Speed() const {
        return glm::length(Heli->GetSceneObject().GetComponent<engine::RigidBody>()->Velocity());
    }
    engine::Transform& Body() const {
        return Heli->GetTransform().Find("Body")->GetSceneObject().GetTransform();
    }
    game::Weapon& Gun() const {
        return *Heli->GetTransform().Find("Body/Gun")->GetSceneObject().GetComponent<game::Weapon>();
    }
    // True while both rotors are enabled, false as soon as one is not. The tests read this as
    // flying or fighting against idling.
    bool RotorsSpin() const {
        for (const char* rotor : {"Body/MainRotor", "Body/TailRotor"})
            if (!Heli->GetTransform()
                     .Find(rotor)
                     ->GetSceneObject()
                     .GetComponent<game::Rotator>()
                     ->IsEnabled())
                return false;
        return true;
    }
    // A red unit with its health, registered as a target of the red army.
    combat_test::TestTarget& Enemy(Vector3 at, float hp = 1000) {
        engine::SceneObject& o = Unit("Enemy", "RedTeam", at, hp);
        auto& target = o.AddComponent<combat_test::TestTarget>();
        registry.AddEnemyArmy({&target});
        return target;
    }
    // Flies until it stands still with a live target, for at most `seconds`; whether it fights.
    bool FlyUntilItFights(double seconds) {
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            Fly(0.02);
            if (Speed() < 1e-4f && !Gun().CanFire()) return true;
        }
        return false;
    }

    game::TargetFinderService registry;
    game::Waypath* Route = nullptr;
    game::BlueArmyHelicopter* Heli = nullptr;
};

} // namespace

TEST_F(Helicopter, DoesNothingUntilStartedThenFliesTheRouteAndIdlesOnceTheCursorStandsOnTheLastPoint) {
    Fly(1);
    EXPECT_EQ(At(), Vector3(0, 8, 0)) << "no state before StartMovement";
    EXPECT_TRUE(RotorsSpin());

    Heli->StartMovement();
    EXPECT_TRUE(Heli->IsAlive()) << "the camera may follow it";
    Fly(0.5);
    // 300 / 60 = 5 units per second.
    EXPECT_NEAR(Speed(), 5.0f, 1e-3f) << "the template's 300 in sixtieths of a unit per second";
    float nearestToC = 1e9f;
    // The limit of 400 frames is 8 s, well above the 4 s that 20 units take at this speed, so it
    // matters only if the flight never ends.
    for (int i = 0; i < 400 && RotorsSpin(); ++i) {
        Fly(0.02);
        nearestToC = std::min(nearestToC, glm::distance(At(), Vector3(0, 8, 30)));
    }
    EXPECT_FALSE(RotorsSpin()) << "idle at the end";
    EXPECT_EQ(Route->GetPathIndex(), 2) << "the cursor on C";
    EXPECT_LT(glm::distance(At(), Vector3(0, 8, 20)), 1.2f) << "it stops having reached B";
    // Stopping within 1.2 of B leaves it at least 8.8 from C, so a nearest distance above 8 shows
    // that it never flew on towards C.
    EXPECT_GT(nearestToC, 8.0f) << "the last point only ends the flight";
    EXPECT_LT(Speed(), 1e-4f);
    // Started again there, it finds no next point and idles again at once.
    Heli->StartMovement();
    EXPECT_TRUE(RotorsSpin());
    Fly(0.04);
    EXPECT_FALSE(RotorsSpin());
}

// The target at z 30 comes within 14 at z 16. A look every 0.2 s may come up to 1 unit later, and
// one more frame adds 0.1, hence the upper bound of 17.1.
TEST_F(Helicopter, StopsToFightALiveTargetAndFliesOnFromItsCursorWhenTheTargetDies) {
    combat_test::TestTarget& enemy = Enemy({0, 0, 30});
    Heli->StartMovement();
    ASSERT_TRUE(FlyUntilItFights(6)) << "it hovers and fires";
    // Its zone looks every 0.2 s (1 unit of flight) for a target within 14 on the ground.
    EXPECT_GE(At().z, 16.0f - 1e-3f);
    EXPECT_LE(At().z, 17.1f);
    EXPECT_EQ(Route->GetPathIndex(), 1);
    Fly(2);
    EXPECT_LT(combat_test::CombatFixture::Hp(enemy.GetSceneObject()), 1000.0f) << "its shots hit";
    EXPECT_LT(Speed(), 1e-4f) << "it does not move while it fights";

    // The flag ends the target without touching its hit points. The 0.3 s that follow are longer
    // than the 0.2 s between two looks, so the loss is noticed in time.
    enemy.Alive = false;
    Fly(0.3);
    EXPECT_GT(Speed(), 4.0f) << "back to its route";
    EXPECT_EQ(Route->GetPathIndex(), 1) << "from where its cursor stood";
    // B is about 3 units ahead, some 0.6 s of flight, so two seconds are enough to reach it and
    // idle.
    Fly(2);
    EXPECT_FALSE(RotorsSpin()) << "and on to its end";
}

// Stopping must end the fight although the target is alive and in range. After a second without
// shots the gun is ready again, which shows that it was not fired meanwhile.
TEST_F(Helicopter, StoppedInAFightItIdlesWithItsRotorsOffUntilStartedAgain) {
    Enemy({0, 0, 30});
    Heli->StartMovement();
    ASSERT_TRUE(FlyUntilItFights(6));
    Heli->StopMovement();
    EXPECT_FALSE(RotorsSpin());
    Fly(1);
    EXPECT_TRUE(Gun().CanFire()) << "no shot while idle";
    EXPECT_FALSE(RotorsSpin());
    Heli->StartMovement();
    EXPECT_TRUE(RotorsSpin());
    EXPECT_TRUE(FlyUntilItFights(1)) << "the target is still there";
}

TEST_F(Helicopter, OutOfFuelItIgnoresTargetsAndFliesHomeFastThenIdles) {
    // Within 14 on the ground from the very start, so with fuel left it would be fought at once.
    Enemy({0, 0, 12});
    Heli->StartMovement();
    Heli->EndFuel();
    EXPECT_FALSE(Heli->IsAlive()) << "the camera lets it go";
    Fly(0.3);
    // 1500 / 60 = 25 units per second, five times the normal speed. The 20 units to B then take
    // 0.8 s, well inside the 1.8 s flown in total.
    EXPECT_NEAR(Speed(), 25.0f, 1e-3f) << "1500 in sixtieths";
    EXPECT_TRUE(Gun().CanFire()) << "no shot at the target below";
    Fly(1.5);
    EXPECT_FALSE(RotorsSpin());
    EXPECT_LT(glm::distance(At(), Vector3(0, 8, 20)), 1.5f);
    EXPECT_FALSE(Heli->IsAlive());
}

// The target is about 12.4 away on the ground, so it is in range from the start. It lies about 76
// degrees to the right, and at 4 degrees a frame the turn needs some 19 of the 40 frames.
TEST_F(Helicopter, TurnsAtMost4DegreesAFrameAndIdlingLevelsTheBodyInHalfASecond) {
    const Vector3 target{12, 0, 3}; // off to its right
    Enemy(target);
    Heli->StartMovement();
    ASSERT_TRUE(FlyUntilItFights(1));
    // The body's whole angle away from the unturned rotation, so it covers turning and tilting
    // together.
    const auto level = [&] { return engine::math::Angle(Body().Rotation(), engine::Quaternion(1, 0, 0, 0)); };
    float previous = level();
    for (int i = 0; i < 40; ++i) {
        Fly(0.02);
        EXPECT_LE(level() - previous, 4.0f + 1e-3f) << "frame " << i;
        previous = level();
    }
    const Vector3 forward = Body().Forward();
    const Vector3 to = target - At();
    // Both directions are flattened, because the target lies below and the tilt would otherwise
    // count as an error.
    EXPECT_LT(engine::math::Angle(Vector3(forward.x, 0, forward.z), Vector3(to.x, 0, to.z)), 1.0f)
        << "facing it";
    EXPECT_GT(level(), 60.0f);

    Heli->StopMovement();
    // Frames and not Fly: the helicopter isn't ticked here, so the levelling has to come from the
    // tween in the frame loop. After 13 frames it must be partly done, and after 26, at 0.52 s,
    // complete.
    Frames(13); // 0.26 s
    EXPECT_GT(level(), 1.0f);
    EXPECT_LT(level(), previous - 1.0f);
    Frames(13);
    EXPECT_LT(level(), 1e-2f) << "level after 0.5 s";
}

// The helicopter is the sixth component of this template, hence index 5 in the message. Its other
// references are set, so the missing _weapon is what the error must name.
TEST_F(Helicopter, ATemplateWithoutItsGunDoesNotLoad) {
    content.Template("Broken", R"({"name": "Broken", "components": [{"type": "RigidBody"},
        {"type": "PhysicsMovement", "_rigidbody": {"ref": ".", "component": "RigidBody"}},
        {"type": "AttackZone"}, {"type": "SoundSource"}, {"type": "AudioPlayer"},
        {"type": "BlueArmyHelicopter", "_movement": {"ref": ".", "component": "PhysicsMovement"},
         "_attackZone": {"ref": ".", "component": "AttackZone"}, "_bodyTransform": {"ref": "."},
         "_sound": {"ref": ".", "component": "AudioPlayer"}}]})");
    try {
        content.Store().Template("Broken");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("components[5]._weapon: the field is not set"),
                  std::string::npos)
            << e.what();
    }
}
