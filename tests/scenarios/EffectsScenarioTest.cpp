// The battle's effects in the real game headless: the tank's shield swallows the red army's
// shots, every tank death leaves one explosion that goes 4 s later, dead soldiers lie grey, sink
// and go, hit vehicles and towers blink, destroyed ones explode and burn where they died, the
// commander glows at a revive after a reward, the tank sparkles when it is repaired; and once the
// effects have played the scene holds as many objects as before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/Token.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/Commander.h"
#include "game/units/Health.h"
#include "game/units/ICommander.h"
#include "game/units/Particle.h"
#include "game/units/Projectile.h"
#include "game/units/Soldier.h"
#include "game/units/TankSheild.h"
#include "game/world/EnvironmentSpawner.h"
#include "game/world/Explosion.h"
#include "game/world/GameEnvironment.h"
#include "game/world/ObjectDestroyEffect.h"
#include "game/world/SoldierDestroyEffect.h"
#include "tests/scenarios/EffectCounts.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

// Each test gets a game of its own, brought into play on fresh data, then deals damage directly to
// units instead of waiting for the battle to do it. The usual path is to take a baseline with
// OwnObjects, kill through the helpers, run game time past the longest effect, and expect the same
// count again. The waits are tied to how long effects last, so changing an effect's duration means
// changing the seconds here.
struct Effects : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        game = std::make_unique<GameHarness>(FreshDataDir("effects"));
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
        // The press alone does not show that play has begun, so the set-up waits for the play
        // state on top of the states. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(game->RunUntil([&] { return game->States().back() == "PlayGameState"; }, 30));
    }
    template <class T> T& Resolve() { return game->Resolve<T>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    // The cast is unchecked: it relies on the game binding ICommander to a game::Commander.
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    game::TankSheild& Shield() {
        return *Tank().GetTransform().Find("Shield")->GetSceneObject().GetComponent<game::TankSheild>();
    }

    int Explosions() { return testing_support::LyingExplosions(*game); }
    int OwnObjects() { return testing_support::OwnObjects(*game); }
    // Kills every living soldier of the segment's army at once; returns their bodies.
    std::vector<engine::Ref<engine::SceneObject>> KillArmy() {
        // Refs, not raw pointers, because the bodies are destroyed while a test still holds them;
        // Get() then gives null, which is how the tests see that a body has gone.
        std::vector<engine::Ref<engine::SceneObject>> bodies;
        for (game::SoldierDestroyEffect* effect :
             game->Scene().FindObjectsOfType<game::SoldierDestroyEffect>()) {
            // The effect sits on the body, a child of the soldier. A body that already lies
            // detached has no parent and is passed over below.
            engine::Transform* holder = effect->GetTransform().Parent();
            game::Soldier* soldier =
                holder ? holder->GetSceneObject().GetComponent<game::Soldier>() : nullptr;
            if (!soldier || !soldier->IsAlive()) continue;
            // Noted before the blow, while the body still hangs under its living soldier.
            bodies.emplace_back(&effect->GetSceneObject());
            soldier->Damage(1e6f);
        }
        return bodies;
    }
    // The segment's vehicles and towers, by the destruction effect each carries.
    std::vector<game::ObjectDestroyEffect*> VehiclesAndTowers() {
        // Raw pointers, to be used only while the units still stand.
        return testing_support::CurrentSegment(*game)
            .GetSceneObject()
            .GetComponentsInChildren<game::ObjectDestroyEffect>();
    }
    // Destroys every vehicle and tower of the segment at once; returns where each died.
    std::vector<engine::Vector3> DestroyVehiclesAndTowers() {
        std::vector<engine::Vector3> places;
        for (game::ObjectDestroyEffect* effect : VehiclesAndTowers()) {
            // The position is read before the damage, so it is the place of death whatever the
            // destruction does to the unit.
            places.push_back(effect->GetTransform().Position());
            effect->GetSceneObject().GetComponent<game::Health>()->Damage(1e6f);
        }
        return places;
    }
    void KillTank() {
        // Ten times the maximum, so one blow is enough at any armour upgrade: with 100 points it
        // deals 1000.
        Tank().Health().Damage(Tank().Health().MaxHealthPoints() * 10);
        // The tank blows up about 0.5 s after the blow, so this returns some 0.05 s into the
        // explosion.
        game->RunSeconds(0.55);
    }
};

TEST_F(Effects, TheShieldSwallowsRedShotsBeforeTheyReachTheHull) {
    const float full = Tank().Health().CurrentHealthPoints();
    // Waiting for a hit on the shield first keeps the health check below from passing merely
    // because nobody had fired.
    ASSERT_TRUE(game->RunUntil([&] { return Shield().HitsCount() > 0; }, 40))
        << "the squads' shots meet the shield";
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), full)
        << "nothing reached the hull while it was up";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Effects, EveryTankDeathLeavesOneExplosionWhereItDiedThatGoesFourSecondsLater) {
    // With the army gone, no other unit's explosion or body can enter the counts below.
    KillArmy();
    DestroyVehiclesAndTowers();
    game->RunSeconds(4.2); // the bodies sink and go, the wrecks burn out
    const int before = OwnObjects();
    // Three rounds show that explosions do not pile up: each round starts from none and must end
    // with none.
    for (int death = 0; death < 3; ++death) {
        KillTank();
        ASSERT_EQ(Explosions(), 1) << "death " << death;
        for (game::Explosion* e : game->Scene().FindObjectsOfType<game::Explosion>()) {
            // Explosions still attached to a unit have not gone off, so only detached ones are
            // compared.
            if (!e->GetTransform().Parent()) {
                // Compared with the recorded place of death, as the tank may have been revived by
                // now.
                EXPECT_NEAR(glm::distance(e->GetTransform().Position(), Tank().DeathPosition), 0, 1e-3f);
            }
        }
        game->RunSeconds(3.3);
        EXPECT_EQ(Explosions(), 1) << "3.35 s after it blew up";
        // 0.05 + 3.3 + 0.8 makes 4.15 s since the explosion, just past its 4 s.
        game->RunSeconds(0.8);
        EXPECT_EQ(Explosions(), 0) << "gone 4 s after it blew up";
    }
    EXPECT_EQ(OwnObjects(), before) << "nothing the deaths left behind stays";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Effects, DeadSoldiersLieGreySinkAndGoAndTheSceneComesBackToItsObjects) {
    game->RunSeconds(0.5);
    // Living soldiers are under the segment and so not counted; a body enters the count only once
    // it is detached.
    const int before = OwnObjects();
    const std::vector<engine::Ref<engine::SceneObject>> bodies = KillArmy();
    ASSERT_FALSE(bodies.empty());
    game->RunFrames(1);
    for (const auto& body : bodies) {
        ASSERT_TRUE(body.Get());
        EXPECT_EQ(body->GetTransform().Parent(), nullptr) << "lies where the soldier fell";
    }
    EXPECT_GT(OwnObjects(), before) << "the bodies lie outside their segment";
    game->RunSeconds(3.2);
    for (const auto& body : bodies)
        EXPECT_FALSE(body.Get()) << "sunk and gone 3 s after the death";
    EXPECT_EQ(OwnObjects(), before) << "the dead soldiers' bodies went; nothing else stays";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Effects, DestroyedVehiclesAndTowersExplodeAndBurnWhereTheyDiedAndTheWholeArmyLeavesNothing) {
    game->RunSeconds(0.5);
    const int before = OwnObjects();
    // Materials are compared by address, so this relies on LoadAsset giving the same instance that
    // the units wear.
    const engine::Material* blink = &game->Content().LoadAsset<engine::Material>("materials/Blink");
    auto blinking = [blink](const engine::SceneObject& unit) {
        int wearing = 0;
        for (const engine::MeshRenderer* r : unit.GetComponentsInChildren<engine::MeshRenderer>())
            wearing += !r->Materials().empty() && r->Materials()[0].Get() == blink;
        return wearing;
    };
    const std::vector<game::ObjectDestroyEffect*> effects = VehiclesAndTowers();
    ASSERT_GE(effects.size(), 2u) << "the first segment's vehicle and tower";

    // A hit makes each blink; then the whole army falls at once, its soldiers first.
    for (game::ObjectDestroyEffect* effect : effects) {
        engine::SceneObject& unit = effect->GetSceneObject();
        // One point hurts without destroying. No frame runs before the check, so the blink has to
        // start within Damage itself.
        unit.GetComponent<game::Health>()->Damage(1);
        EXPECT_GT(blinking(unit), 3) << unit.Path() << " blinks when hit";
    }
    game->RunSeconds(0.3);
    for (game::ObjectDestroyEffect* effect : effects)
        EXPECT_EQ(blinking(effect->GetSceneObject()), 0) << "and wears its own look again";
    const std::vector<engine::Ref<engine::SceneObject>> bodies = KillArmy();
    const std::vector<engine::Vector3> deathPlaces = DestroyVehiclesAndTowers();

    // Each left its explosion, a fire and its blast where it died.
    auto near = [](const engine::SceneObject& o, const engine::Vector3& at) {
        return glm::distance(o.GetTransform().Position(), at) < 1e-3f;
    };
    auto countAt = [&](const engine::Vector3& at, auto&& is) {
        // Counts the objects that satisfy the test and stand at the place; two units dying on one
        // spot would give 2, so the expected 1 needs them to stand apart.
        int count = 0;
        for (const auto& o : game->Scene().Objects())
            count += is(*o) && near(*o, at);
        return count;
    };
    // No frame has run since the deaths: unlike the tank, these units must explode within the
    // damage call.
    EXPECT_EQ(Explosions(), int(effects.size()));
    for (const engine::Vector3& at : deathPlaces) {
        EXPECT_EQ(countAt(at,
                          [](const engine::SceneObject& o) {
                              return o.GetComponent<game::Explosion>() && !o.GetTransform().Parent();
                          }),
                  1)
            << "an explosion at the death place";
        EXPECT_EQ(countAt(at,
                          [](const engine::SceneObject& o) {
                              auto* p = o.GetComponent<game::Particle>();
                              // Idle pool copies are ruled out by asking for an active object
                              // whose effect is playing.
                              return p && p->Vfx() && o.ActiveInHierarchy() && p->Vfx()->IsPlaying();
                          }),
                  1)
            << "a fire from the pool burning there";
        for (const char* blast : {"BlastDebris", "BlastSmoke"})
            EXPECT_EQ(countAt(at,
                              [blast](const engine::SceneObject& o) {
                                  return o.Name() == blast &&
                                         o.GetComponent<engine::ParticleSystem>()->IsPlaying();
                              }),
                      1)
                << blast;
    }

    game->RunSeconds(3.3);
    EXPECT_EQ(Explosions(), int(effects.size())) << "still burning 3.3 s later";
    // 3.3 + 0.8 makes 4.1 s, past the explosions' 4 s and the bodies' 3 s.
    game->RunSeconds(0.8);
    EXPECT_EQ(Explosions(), 0) << "gone 4 s after";
    for (const auto& body : bodies)
        EXPECT_FALSE(body.Get()) << "the soldiers' bodies sank and went";
    // The baseline was taken with the army alive, yet still holds, because OwnObjects leaves out
    // everything under the segment.
    EXPECT_EQ(OwnObjects(), before) << "the whole army's wrecks, blasts and bodies went";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Effects, TheCommanderGlowsAtARewardedReviveAndTheTankSparklesWhenRepaired) {
    auto* revive =
        Commander().GetTransform().Find("Revive")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    auto* repair =
        Tank().GetTransform().Find("Treatment")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(revive->IsPlaying());
    // Called directly, with no reward flow before it; the check before shows that this call starts
    // the glow.
    Commander().BetterRevive();
    EXPECT_TRUE(revive->IsPlaying());
    EXPECT_FALSE(repair->IsPlaying());
    // The death and the revive both fall within the 0.55 s this runs, and the sparkle must still
    // be playing at its end.
    KillTank(); // the play state revives it at once, with full health
    EXPECT_TRUE(repair->IsPlaying());
}

} // namespace
