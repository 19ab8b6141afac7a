// The projectile and effect pools: prewarmed inactive copies, reuse of copies whose own active
// flag is off, growth on demand, the later of two entries of a type, the published instance, and
// Particle.PlayIn.
#include "PoolFixture.h"

using combat_test::PoolFixture;
using game::ParticleType;
using game::ProjectileType;

namespace {

struct GrowthCase {
    const char* Name;
    int StartCount;
    int Simultaneous;
    size_t ListedAfter;
};

class PoolGrowth : public PoolFixture, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PoolGrowth, ReusesInactiveCopiesAndGrowsToThePeak) {
    const GrowthCase& c = GetParam();
    auto& pool = ProjectilePool({{ProjectileType::Rocket, &ProjectileTemplate("Rocket"), c.StartCount}});
    EXPECT_EQ(pool.RecordOf(ProjectileType::Rocket)->Projectiles.size(), size_t(c.StartCount)) << "prewarmed";
    std::vector<game::Projectile*> taken;
    for (int i = 0; i < c.Simultaneous; ++i)
        taken.push_back(&pool.GetProjectile(ProjectileType::Rocket));
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_TRUE(taken[i]->GetSceneObject().ActiveSelf());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(taken[i], taken[j]) << "an active copy is never handed out twice";
    }
    for (game::Projectile* p : taken)
        p->Destroy();
    for (int i = 0; i < c.Simultaneous; ++i)
        EXPECT_EQ(&pool.GetProjectile(ProjectileType::Rocket), taken[size_t(i)]);
    EXPECT_EQ(pool.RecordOf(ProjectileType::Rocket)->Projectiles.size(), c.ListedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolGrowth,
                         ::testing::Values(GrowthCase{"start_count_0", 0, 1, 1},
                                           GrowthCase{"within_start_count", 3, 2, 3},
                                           GrowthCase{"three_with_two_prewarmed", 2, 3, 3},
                                           GrowthCase{"ten_with_one_prewarmed", 1, 10, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PoolFixture, CopiesLiveInactiveUnderAChildNamedAfterTheirType) {
    auto& pool = ProjectilePool({{ProjectileType::MechRockets, &ProjectileTemplate("Mech"), 2}});
    engine::SceneObject* holder = scene.Find("Projectiles/MechRockets");
    ASSERT_NE(holder, nullptr);
    const auto& copies = pool.RecordOf(ProjectileType::MechRockets)->Projectiles;
    for (const auto& copy : copies) {
        EXPECT_FALSE(copy->GetSceneObject().ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Parent(), &holder->GetTransform());
    }
}

TEST_F(PoolFixture, TheLaterOfTwoEntriesOfATypeIsUsedAndCopiesOnDemandUseTheEarlierTemplate) {
    auto& early = ProjectileTemplate("Early");
    early.LifeTime = 1;
    auto& late = ProjectileTemplate("Late");
    late.LifeTime = 3;
    auto& pool = ProjectilePool({{ProjectileType::Tank, &early, 2}, {ProjectileType::Tank, &late, 1}});
    // Every copy of a type, prewarmed or made on demand, is of the type's first configured
    // template; the later entry decides the record and its prewarmed count.
    EXPECT_EQ(pool.RecordOf(ProjectileType::Tank)->Projectiles.size(), 1u);
    game::Projectile& first = pool.GetProjectile(ProjectileType::Tank);
    game::Projectile& second = pool.GetProjectile(ProjectileType::Tank);
    EXPECT_FLOAT_EQ(first.LifeTime, 1);
    EXPECT_FLOAT_EQ(second.LifeTime, 1);
    EXPECT_EQ(pool.RecordOf(ProjectileType::Tank)->Projectiles.size(), 2u);
    int inactiveLeftBehind = 0;
    for (const engine::Transform* child : scene.Find("Projectiles")->GetTransform().Children())
        if (child != first.GetTransform().Parent()) inactiveLeftBehind += int(child->Children().size());
    EXPECT_EQ(inactiveLeftBehind, 2) << "the earlier entry's prewarmed copies are never handed out";
}

TEST_F(PoolFixture, ARequestForATypeWithNoEntryFails) {
    auto& pool = ProjectilePool({});
    EXPECT_THROW(pool.GetProjectile(ProjectileType::Mortar), std::out_of_range);
}

TEST_F(PoolFixture, TheFirstLivePoolIsPublishedUntilItIsDestroyed) {
    auto& first = ParticlePool({{ParticleType::Fire, &ParticleTemplate("Fire"), 1}});
    EXPECT_EQ(game::ParticlesObjectPool::Container(), &first);
    auto& second = ParticlePool({{ParticleType::Fire, &ParticleTemplate("Fire2"), 1}});
    EXPECT_EQ(game::ParticlesObjectPool::Container(), &first) << "a second pool is not published";
    EXPECT_NE(second.RecordOf(ParticleType::Fire), nullptr) << "but it still builds its copies";
    engine::Destroy(first.GetSceneObject());
    Frames(1);
    EXPECT_EQ(game::ParticlesObjectPool::Container(), nullptr) << "the static names no dead pool";
    auto& third = ParticlePool({{ParticleType::Fire, &ParticleTemplate("Fire3"), 1}});
    EXPECT_EQ(game::ParticlesObjectPool::Container(), &third) << "a new scene's pool binds";
}

TEST_F(PoolFixture, AnEffectIsFreeAgainOnceItsObjectIsInactive) {
    auto& pool = ParticlePool({{ParticleType::ExplosionSmall, &ParticleTemplate("Boom"), 1}});
    game::Particle& a = pool.GetParticle(ParticleType::ExplosionSmall);
    a.PlayIn({1, 2, 3});
    EXPECT_EQ(a.GetTransform().Position(), engine::Vector3(1, 2, 3)) << "with neither source it only moves";
    EXPECT_NE(&pool.GetParticle(ParticleType::ExplosionSmall), &a);
    a.GetSceneObject().SetActive(false);
    EXPECT_EQ(&pool.GetParticle(ParticleType::ExplosionSmall), &a);
}

TEST_F(PoolFixture, PlayInPlaysTheParticleSystemWhereItMoved) {
    game::Particle& tpl = ParticleTemplate("Flash");
    engine::ParticleSettings settings;
    settings.PlayOnAwake = false; // as the effect templates: played by PlayIn, not by activation
    tpl.SetSources(&tpl.GetSceneObject().AddComponent<engine::ParticleSystem>(settings), nullptr);
    auto& pool = ParticlePool({{ParticleType::BulletExplosion, &tpl, 1}});
    game::Particle& flash = pool.GetParticle(ParticleType::BulletExplosion);
    ASSERT_NE(flash.Vfx(), nullptr);
    ASSERT_NE(flash.Vfx(), tpl.Vfx()) << "the copy plays its own system";
    EXPECT_FALSE(flash.Vfx()->IsPlaying());
    flash.PlayIn({0, 5, 0});
    EXPECT_TRUE(flash.Vfx()->IsPlaying());
    EXPECT_EQ(flash.GetTransform().Position(), engine::Vector3(0, 5, 0));
}

} // namespace
