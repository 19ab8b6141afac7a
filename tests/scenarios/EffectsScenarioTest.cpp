// The battle's effects in the real game headless: the tank's shield swallows the red army's
// shots, every tank death leaves one explosion that goes 4 s later, dead soldiers lie grey, sink
// and go, the commander glows at a revive after a reward, the tank sparkles when it is repaired;
// and once the effects have played the scene holds as many objects as before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/Token.h"
#include "game/ui/offers/OfferNotification.h"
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
#include "game/world/SoldierDestroyEffect.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

struct Effects : ::testing::Test {
    std::unique_ptr<GameHarness> game;

    void SetUp() override {
        game = std::make_unique<GameHarness>(FreshDataDir("effects"));
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_EQ(game->PressWhenUncovered("StartGameButton"), "");
        ASSERT_TRUE(game->RunUntil([&] { return game->States().back() == "PlayGameState"; }, 30));
    }
    template <class T> T& Resolve() { return game->Resolve<T>(); }
    game::BlueArmyTank& Tank() { return Resolve<game::BlueArmyTank>(); }
    game::Commander& Commander() { return static_cast<game::Commander&>(Resolve<game::ICommander>()); }
    game::TankSheild& Shield() {
        return *Tank().GetTransform().Find("Shield")->GetSceneObject().GetComponent<game::TankSheild>();
    }
    game::GameEnvironment& Segment() { return *Resolve<game::IEnvironmentSpawner>().CurrentEnvironment(); }

    // The explosions lying where something blew up: detached, their parts shown.
    int Explosions() {
        int count = 0;
        for (game::Explosion* e : game->Scene().FindObjectsOfType<game::Explosion>())
            count +=
                !e->GetTransform().Parent() && e->GetTransform().Find("Parts")->GetSceneObject().ActiveSelf();
        return count;
    }
    // The scene's objects outside the current segment (whose units die), the pools' copies
    // (shots, effects, tokens: handed back and reused, and a pool may grow) and the offer buttons
    // (a tank brought low is offered the air strike; the offer withdraws its button in its time).
    int OwnObjects() {
        const engine::SceneObject* segment = &Segment().GetSceneObject();
        int count = 0;
        for (const auto& o : game->Scene().Objects()) {
            bool aside = false;
            for (engine::Transform* t = &o->GetTransform(); t && !aside; t = t->Parent()) {
                engine::SceneObject& s = t->GetSceneObject();
                aside = &s == segment || s.Name() == "Pools" || s.GetComponent<game::Projectile>() ||
                        s.GetComponent<game::Particle>() || s.GetComponent<game::Token>() ||
                        s.GetComponent<game::OfferNotification>();
            }
            count += !aside;
        }
        return count;
    }
    // Kills every living soldier of the segment's army at once; returns their bodies.
    std::vector<engine::Ref<engine::SceneObject>> KillArmy() {
        std::vector<engine::Ref<engine::SceneObject>> bodies;
        for (game::SoldierDestroyEffect* effect :
             game->Scene().FindObjectsOfType<game::SoldierDestroyEffect>()) {
            engine::Transform* holder = effect->GetTransform().Parent();
            game::Soldier* soldier =
                holder ? holder->GetSceneObject().GetComponent<game::Soldier>() : nullptr;
            if (!soldier || !soldier->IsAlive()) continue;
            bodies.emplace_back(&effect->GetSceneObject());
            soldier->Damage(1e6f);
        }
        return bodies;
    }
    void KillTank() {
        Tank().Health().Damage(Tank().Health().MaxHealthPoints() * 10);
        game->RunSeconds(0.55);
    }
};

TEST_F(Effects, TheShieldSwallowsRedShotsBeforeTheyReachTheHull) {
    const float full = Tank().Health().CurrentHealthPoints();
    ASSERT_TRUE(game->RunUntil([&] { return Shield().HitsCount() > 0; }, 40))
        << "the squads' shots meet the shield";
    EXPECT_FLOAT_EQ(Tank().Health().CurrentHealthPoints(), full)
        << "nothing reached the hull while it was up";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Effects, EveryTankDeathLeavesOneExplosionWhereItDiedThatGoesFourSecondsLater) {
    KillArmy();
    game->RunSeconds(3.5); // the bodies sink and go
    const int before = OwnObjects();
    for (int death = 0; death < 3; ++death) {
        KillTank();
        ASSERT_EQ(Explosions(), 1) << "death " << death;
        for (game::Explosion* e : game->Scene().FindObjectsOfType<game::Explosion>()) {
            if (!e->GetTransform().Parent()) {
                EXPECT_NEAR(glm::distance(e->GetTransform().Position(), Tank().DeathPosition), 0, 1e-3f);
            }
        }
        game->RunSeconds(3.3);
        EXPECT_EQ(Explosions(), 1) << "3.35 s after it blew up";
        game->RunSeconds(0.8);
        EXPECT_EQ(Explosions(), 0) << "gone 4 s after it blew up";
    }
    EXPECT_EQ(OwnObjects(), before) << "nothing the deaths left behind stays";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Effects, DeadSoldiersLieGreySinkAndGoAndTheSceneComesBackToItsObjects) {
    game->RunSeconds(0.5);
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

TEST_F(Effects, TheCommanderGlowsAtARewardedReviveAndTheTankSparklesWhenRepaired) {
    auto* revive =
        Commander().GetTransform().Find("Revive")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    auto* repair =
        Tank().GetTransform().Find("Treatment")->GetSceneObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(revive->IsPlaying());
    Commander().BetterRevive();
    EXPECT_TRUE(revive->IsPlaying());
    EXPECT_FALSE(repair->IsPlaying());
    KillTank(); // the play state revives it at once, with full health
    EXPECT_TRUE(repair->IsPlaying());
}

} // namespace
