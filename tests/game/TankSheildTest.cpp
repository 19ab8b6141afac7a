// The tank's shield on a real scene with real physics and the game's rifle shots: what passes,
// what is swallowed, the drop after its hits and the cooldown; and the flames an upgrade part
// adds to the tank's turbines.
#include <string>

#include "CombatFixture.h"
#include "engine/core/Errors.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenManager.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Health.h"
#include "game/units/IProjectileSender.h"
#include "game/units/Projectile.h"
#include "game/units/TankSheild.h"
#include "game/units/TankVFX.h"
#include "tests/support/TestContent.h"

using engine::Vector3;

namespace {

testing_support::TestContent& Content() {
    return testing_support::TestContent::Shared();
}

// Whoever fires the test's shots, with the enemy tag a case gives.
class Shooter : public engine::Component, public game::IProjectileSender {
public:
    // Both getters return references to these strings, so a caller that keeps the reference sees
    // later changes and is left dangling once the shooter is destroyed.
    std::string Self = "Shooter", Enemy;
    const std::string& SelftTag() const override { return Self; }
    const std::string& EnemyTag() const override { return Enemy; }
};

// The tank's body (tagged and hurt like the game's) with the shield on a child, as on the tank:
// a trigger sphere larger than the hull, no tag, no health.
const char* ShieldedTank = R"({"name": "Tank", "tag": "BlueTeam", "components": [
    {"type": "BoxCollider", "Center": [0, 1.35, 0], "Size": [2.8, 2.7, 3.4]},
    {"type": "Health", "_currentHealthPoints": 1000, "_maxHealthPoints": 1000}],
  "children": [{"name": "Shield", "transform": {"position": [0, 1.35, 0]}, "components": [
      {"type": "SphereCollider", "IsTrigger": true, "Radius": 4.5},
      {"type": "ParticleSystem", "Settings": {"PlayOnAwake": true}},
      {"type": "Shaker", "_strength": 0.1, "_vibrato": 10},
      {"type": "TankSheild", "_collider": {"ref": "Shield", "component": "SphereCollider"},
       "_sheildVFX": {"ref": "Shield", "component": "ParticleSystem"},
       "_hitVFX": {"ref": "Shield/Hit", "component": "ParticleSystem"},
       "_shaker": {"ref": "Shield", "component": "Shaker"}}],
    "children": [{"name": "Hit", "components": [{"type": "ParticleSystem",
        "Settings": {"PlayOnAwake": false, "Loop": false, "Duration": 0.2}}]}]}]})";

// Builds a fresh tank, shield and shooter for each test. Fire only launches a shot and moves no
// time; Swallowed, Seconds or Frames must then run for it to fly. Those also advance the shield's
// cooldown, so the waits inside the helpers count towards the timings the tests check.
class Shield : public combat_test::CombatFixture {
protected:
    Shield() {
        // The tween manager is one instance for the whole program, so tweens left by an earlier
        // test are dropped before this one starts. It then joins the loop so that tweens step with
        // this test's frames.
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TweenManager::Instance());
        engine::SceneObject& tank = Content().InstantiateJson(ShieldedTank);
        health = tank.GetComponent<game::Health>();
        engine::SceneObject& shield = tank.GetTransform().Find("Shield")->GetSceneObject();
        sheild = shield.GetComponent<game::TankSheild>();
        collider = shield.GetComponent<engine::SphereCollider>();
        glow = shield.GetComponent<engine::ParticleSystem>();
        hit = shield.GetTransform().Find("Hit")->GetSceneObject().GetComponent<engine::ParticleSystem>();
        shooter = &Object("Shooter", {0, 1.35, 20}).AddComponent<Shooter>();
        // One frame passes before the test body runs, so the first shot meets objects that have
        // already been through a frame.
        Frames(1);
    }
    // One rifle shot of the game from 20 ahead of the tank straight at it, flown until it would
    // have passed the tank; returns it.
    game::Projectile& Fire(const std::string& enemyTag = "BlueTeam") {
        // Set before Send, because the shot is judged by the tag it was sent with. This writes
        // through the shooter, so a test that destroys it must put a new one in its place before
        // firing again.
        shooter->Enemy = enemyTag;
        engine::SceneObject& o = Content().Instantiate("projectiles/AutomateProjectile");
        o.GetTransform().SetPosition({0, 1.35, 20});
        o.GetTransform().SetRotation(engine::math::LookRotation({0, 0, -1}));
        auto& shot = *o.GetComponent<game::Projectile>();
        shot.ChangeSpeed(60);
        // The direction is in the shot's own frame: the rotation above turns its +z to the world's
        // -z, towards the tank. The 10 is the damage, seen when an unshielded hull drops from 1000
        // to 990.
        shot.Send({0, 0, 1}, 10, shooter);
        return shot;
    }
    // Flies the shot for 0.4 s, about 24 units at speed 60, which takes it from z 20 to about -4,
    // beyond the hull's back face at -1.7. A stopped shot is recognised by being inactive, which
    // does not say what stopped it; the hit count and the hull's health tell that.
    bool Swallowed(game::Projectile& shot) {
        Seconds(0.4);
        return !shot.GetSceneObject().ActiveSelf();
    }
    // Runs before the base fixture's destructor, so no tween outlives the test and reaches for
    // objects that are gone.
    ~Shield() override { engine::TweenManager::Instance().KillAll(); }
    bool Up() const { return collider->IsEnabled() && glow->IsPlaying(); }

    // None of these pointers own anything: they point at components of scene objects, and shooter
    // goes stale when a test destroys its object.
    game::Health* health;
    game::TankSheild* sheild;
    engine::SphereCollider* collider;
    engine::ParticleSystem* glow;
    engine::ParticleSystem* hit;
    Shooter* shooter;
};

TEST_F(Shield, AShotAimedAtTheRedArmyPassesAndAnyOtherIsSwallowed) {
    struct Case {
        const char* EnemyTag;
        bool Swallowed;
    };
    // "Enemy" is not the tank's tag either, yet it is swallowed: only shots aimed at RedTeam are
    // let through.
    for (const Case c : {Case{"RedTeam", false}, Case{"BlueTeam", true}, Case{"Enemy", true}}) {
        // All cases hit the same shield, so each compares with the values just before its own
        // shot: the count goes 0, 0, 1, 2.
        const float before = health->CurrentHealthPoints();
        const int hits = sheild->HitsCount();
        game::Projectile& shot = Fire(c.EnemyTag);
        EXPECT_EQ(Swallowed(shot), c.Swallowed) << c.EnemyTag;
        EXPECT_EQ(sheild->HitsCount(), hits + (c.Swallowed ? 1 : 0)) << c.EnemyTag;
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), before) << c.EnemyTag << ": nothing reaches the hull";
        if (!c.Swallowed) {
            EXPECT_LT(shot.GetTransform().Position().z, -4) << "flew on past the tank";
        }
    }
}

TEST_F(Shield, AHitShowsItselfWhereTheShotWasAndShakesTheShield) {
    game::Projectile& shot = Fire();
    Vector3 last = shot.GetTransform().Position();
    // Steps one frame at a time and notes the position before each, so last is where the shot
    // stood at the start of the frame that stopped it. The limit of 40 ends the loop if nothing
    // does, and the checks below then fail.
    for (int i = 0; i < 40 && shot.GetSceneObject().ActiveSelf(); ++i) {
        last = shot.GetTransform().Position();
        Frames(1);
    }
    EXPECT_TRUE(hit->IsPlaying());
    // The sphere's front edge is at z 4.5. The tolerance allows for travel within a frame: at
    // speed 60, a step of 0.02 s would cover 1.2.
    EXPECT_NEAR(hit->GetTransform().Position().z, last.z, 1.3f) << "at the shot, on the sphere's edge";
    EXPECT_GT(hit->GetTransform().Position().z, 3);
    EXPECT_NE(sheild->GetTransform().LocalScale(), Vector3(1, 1, 1)) << "shaking";
    Seconds(0.6);
    // Compared exactly, so the shake has to restore the original scale and not merely end close to
    // it.
    EXPECT_EQ(sheild->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(Shield, AShotWhoseSenderDiedIsJudgedByTheTagItWasSentWith) {
    game::Projectile& red = Fire("BlueTeam");
    // Destroyed before any frame runs, so the sender is gone well before the shot reaches the
    // shield.
    engine::Destroy(shooter->GetSceneObject());
    EXPECT_TRUE(Swallowed(red));
    shooter = &Object("Shooter2", {0, 1.35, 20}).AddComponent<Shooter>();
    game::Projectile& blue = Fire("RedTeam");
    engine::Destroy(shooter->GetSceneObject());
    EXPECT_FALSE(Swallowed(blue));
}

TEST_F(Shield, UpAfter14HitsDownAtThe15thForAMinuteThenUpWithAFreshCount) {
    for (int i = 0; i < 14; ++i) {
        // Each shot is flown to its end before the next is fired, so hits are counted one by one;
        // the assert stops at the first shot that gets through.
        ASSERT_TRUE(Swallowed(Fire())) << "shot " << i + 1;
    }
    EXPECT_TRUE(Up());
    EXPECT_EQ(sheild->HitsCount(), 14);
    EXPECT_FALSE(sheild->NeedHide());
    EXPECT_TRUE(Swallowed(Fire()));
    EXPECT_FALSE(collider->IsEnabled()) << "down at once at the 15th";
    EXPECT_FALSE(glow->IsPlaying());
    EXPECT_EQ(sheild->HitsCount(), 0);

    Fire();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 990) << "a shot while it is down meets the hull";
    // The 15th shot met the shield 0.26 s after it was fired, 0.14 s before Swallowed returned.
    Seconds(58.9);
    EXPECT_FALSE(collider->IsEnabled()) << "still down 59.64 s after the drop";
    // The waits since the drop add up to 0.14 + 0.6 + 58.9 = 59.64 s; this one brings them to
    // 60.14 s, just past the minute.
    Seconds(0.5);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Swallowed(Fire()));
    EXPECT_EQ(sheild->HitsCount(), 1);
}

TEST_F(Shield, ItsCooldownWaitsWhileTheTankIsInactive) {
    for (int i = 0; i < 15; ++i)
        Swallowed(Fire());
    ASSERT_FALSE(collider->IsEnabled());
    Seconds(30);
    // The health sits on the tank's root, so this switches off the shield below it as well.
    health->GetSceneObject().SetActive(false);
    Seconds(40);
    health->GetSceneObject().SetActive(true);
    // The shield's own clock reads 0.14 + 30 + 29 = 59.14 s here, while 99.14 s have passed in the
    // scene. A cooldown that ignored the inactive 40 s would already have ended. The last 1.1 s
    // brings it to 60.24 s.
    Seconds(29);
    EXPECT_FALSE(collider->IsEnabled()) << "59 s of its own clock";
    Seconds(1.1);
    EXPECT_TRUE(Up());
}

// --- Upgrade flames -----------------------------------------------------------------------------

// The player's tank as far as its turbines go, with one mounted upgrade part of two flames.
const char* TankWithPart = R"({"name": "Tank", "components": [
    {"type": "Health", "_currentHealthPoints": 100, "_maxHealthPoints": 100},
    {"type": "TankVFX"},
    {"type": "BlueArmyTank", "_effects": {"ref": ".", "component": "TankVFX"},
     "_health": {"ref": ".", "component": "Health"}}],
  "children": [{"name": "Turbine", "components": [
      {"type": "MechUpgradeVFX", "_efffects": [{"ref": "Turbine/Left", "component": "ParticleSystem"},
                                               {"ref": "Turbine/Right", "component": "ParticleSystem"}]}],
    "children": [
      {"name": "Left", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]},
      {"name": "Right", "components": [{"type": "ParticleSystem", "Settings": {"PlayOnAwake": false}}]}]}]})";

class UpgradeFlames : public combat_test::CombatFixture {};

TEST_F(UpgradeFlames, BurnWithWithTheTurbinesWhileItIsEnabled) {
    engine::SceneObject& tank = Content().InstantiateJson(TankWithPart);
    auto* vfx = tank.GetComponent<game::TankVFX>();
    engine::SceneObject& part = tank.GetTransform().Find("Turbine")->GetSceneObject();
    auto* left = part.GetTransform().Find("Left")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    // The tank's template lists no flames of its own and the part's holds no reference to the
    // tank, so both entries come from the part finding the tank when it was enabled.
    ASSERT_EQ(vfx->Flames().size(), 2u);
    EXPECT_FALSE(left->IsPlaying()) << "not on its own";
    vfx->ActivteTurbines(1.9f);
    EXPECT_TRUE(left->IsPlaying());
    // Slightly longer than the 1.9 s asked for, so the burn has run out.
    Seconds(2);
    EXPECT_FALSE(left->IsPlaying());
    part.SetActive(false);
    EXPECT_TRUE(vfx->Flames().empty());
    part.SetActive(true);
    // Enabling adds the flames again, so disabling must have removed them; otherwise there would
    // be four.
    EXPECT_EQ(vfx->Flames().size(), 2u) << "once each";
}

TEST_F(UpgradeFlames, WithoutThePlayersTankFailNamingThePart) {
    try {
        // Nothing in this template has a BlueArmyTank. The part is enabled while the template is
        // being instantiated, so the error leaves this call and the line after it runs only if
        // none was thrown.
        Content().InstantiateJson(R"({"name": "Loose", "components": [{"type": "MechUpgradeVFX"}]})");
        ADD_FAILURE() << "enabled without a tank";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("'Loose'"), std::string::npos) << e.what();
    }
}

} // namespace
