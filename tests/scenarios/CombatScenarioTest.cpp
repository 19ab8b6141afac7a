// Shots through the real scene headless: the pools of Main.json hand out the authored
// projectiles and effects, a shot fired through the frame loop hurts an enemy-tagged collider
// with health and returns to the pool, and a mortar shell blasts and plays its effects; the
// pools of a restarted scene are the ones published.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/units/Health.h"
#include "game/units/IProjectileSender.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/ProjectileBallistic.h"
#include "game/units/ProjectilesObjectPool.h"
#include "tests/support/GameHarness.h"

using testing_support::FreshDataDir;
using testing_support::GameHarness;

namespace {

// The sender handed to a projectile with each shot: the enemy tag names whom it may hurt, and its
// own tag ends up as the damage sender's name on the victim.
class Gunner : public engine::Component, public game::IProjectileSender {
public:
    const std::string& SelftTag() const override { return _self; }
    const std::string& EnemyTag() const override { return _enemy; }

private:
    std::string _self = "BlueTeam", _enemy = "RedTeam";
};

// Stops at the start screen without pressing start, so the tests place their own shooter and
// target in the loaded scene and no battle interferes.
struct Combat : ::testing::Test {
    std::unique_ptr<GameHarness> game;
    void SetUp() override {
        game = std::make_unique<GameHarness>(FreshDataDir("combat"));
        game->Load();
        ASSERT_EQ(game->AcceptConsent(), "");
        ASSERT_TRUE(game->RunUntilState("WaitStartGameState"));
    }
    // Builds a target a projectile can hit: the enemy tag, a collider to touch and health to lose.
    // The returned reference belongs to the scene.
    engine::SceneObject& Enemy(engine::Vector3 at, float hp) {
        engine::SceneObject& o = game->Scene().CreateObject("RedSoldier");
        o.SetTag("RedTeam");
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().Size = {1, 2, 1};
        o.AddComponent<game::Health>().ChangeHealth(hp);
        return o;
    }
    // Creates another object at each call, so a test calls it once and keeps the reference.
    Gunner& Gun() { return game->Scene().CreateObject("Gun").AddComponent<Gunner>(); }
};

TEST_F(Combat, AShotFromThePoolHurtsAnEnemyAndReturnsToThePool) {
    game::ProjectilesObjectPool* pool = game::ProjectilesObjectPool::Container();
    ASSERT_NE(pool, nullptr);
    engine::SceneObject& enemy = Enemy({20, 1, 30}, 100);
    Gunner& gun = Gun();
    // The copy stays the pool's; the test borrows it and compares its address again at the end.
    game::Projectile& shot = pool->GetProjectile(game::ProjectileType::Tank);
    shot.GetTransform().SetPosition({20, 1, 0});
    shot.GetTransform().LookAt({20, 1, 30});
    // A direction, the damage and the sender. The target is 30 units straight along z, and 100 -
    // 40 leaves the 60 checked below.
    shot.Send({0, 0, 1}, 40, &gun);
    game->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(enemy.GetComponent<game::Health>()->CurrentHealthPoints(), 60);
    EXPECT_EQ(enemy.GetComponent<game::Health>()->LastDamageSenderName(), "BlueTeam");
    EXPECT_FALSE(shot.GetSceneObject().ActiveSelf());
    EXPECT_EQ(&pool->GetProjectile(game::ProjectileType::Tank), &shot) << "the first free copy again";
    EXPECT_TRUE(game->Errors().empty()) << game->Errors().front();
}

TEST_F(Combat, AMortarShellBlastsAndPlaysItsEffectsFromThePool) {
    engine::SceneObject& enemy = Enemy({-20, 1, 20}, 100);
    Gunner& gun = Gun();
    // A cast to a reference throws when the pool hands out another kind of projectile, which fails
    // the test right here.
    auto& shell = dynamic_cast<game::ProjectileBallistic&>(
        game::ProjectilesObjectPool::Container()->GetProjectile(game::ProjectileType::Mortar));
    shell.GetTransform().SetPosition({-20, 1, 0});
    // Unlike the tank's shot, the first argument is the point to land on, here the enemy's
    // position. Contact and blast take 25 each, so 100 falls to 50.
    shell.Send({-20, 1, 20}, 25, &gun);
    game->RunSeconds(0.8); // 40 per second: the hit comes at about 0.5 s
    EXPECT_FLOAT_EQ(enemy.GetComponent<game::Health>()->CurrentHealthPoints(), 50) << "contact and blast";
    EXPECT_FALSE(shell.GetSceneObject().ActiveSelf());
    engine::SceneObject* holder = game->Scene().Find("Pools/ExplosionMedium");
    ASSERT_NE(holder, nullptr) << "the effect pool keeps the type's copies there";
    int playing = 0;
    // Adds 1 for a copy that is both active and still showing particles; the active check comes
    // first, so idle copies are not asked for their effect.
    for (engine::Transform* copy : holder->GetTransform().Children())
        playing += copy->GetSceneObject().ActiveSelf() &&
                   copy->GetSceneObject().GetComponent<game::Particle>()->Vfx()->IsAlive();
    EXPECT_EQ(playing, 1);
    game->RunSeconds(2.0);
    for (engine::Transform* copy : holder->GetTransform().Children())
        EXPECT_FALSE(copy->GetSceneObject().ActiveSelf())
            << "the effect deactivates itself when its particles end";
}

TEST_F(Combat, ARestartedSceneBindsItsOwnPools) {
    game->App().RequestLoadScene("Main");
    // The load is only requested above; the frame loop carries it out.
    game->RunFrames(2);
    ASSERT_NE(game::ProjectilesObjectPool::Container(), nullptr);
    // Compares addresses: a pool left over from the previous scene would still be non-null but
    // would belong to another scene.
    EXPECT_EQ(&game::ProjectilesObjectPool::Container()->GetScene(), &game->Scene());
    EXPECT_EQ(&game::ParticlesObjectPool::Container()->GetScene(), &game->Scene());
}

} // namespace
