// The projectile and effect pools, from entry assets and templates as the game's: prewarmed
// inactive copies, reuse of copies whose own active flag is off, growth on demand, the later of
// two entries of a type, the published instance, and Particle.PlayIn. What a pool holds is read
// from the scene: the copies under the holder named after their type.
#include "PoolFixture.h"

using combat_test::PoolFixture;
using game::ParticleType;
using game::ProjectileType;

namespace {

struct GrowthCase {
    const char* Name;
    int StartCount;
    int Simultaneous;
    // The larger of the two counts: 3 prewarmed with 2 taken stays at 3, while 2 prewarmed with 3
    // taken grows to 3.
    size_t ListedAfter;
};

class PoolGrowth : public PoolFixture, public ::testing::WithParamInterface<GrowthCase> {};

// Takes several projectiles at once, gives them back, then takes as many again. The second round
// must be served from the existing copies, so the pool ends at its peak size and not at the sum of
// both rounds.
TEST_P(PoolGrowth, ReusesInactiveCopiesAndGrowsToThePeak) {
    const GrowthCase& c = GetParam();
    ShotTemplate("Rocket");
    auto& pool = ProjectilePool({{"Rocket", "Rocket", c.StartCount}});
    EXPECT_EQ(Copies("Projectiles", "Rocket").size(), size_t(c.StartCount)) << "prewarmed";
    std::vector<game::Projectile*> taken;
    for (int i = 0; i < c.Simultaneous; ++i)
        taken.push_back(&pool.GetProjectile(ProjectileType::Rocket));
    // Compares each copy with those taken before it, which covers every pair once.
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_TRUE(taken[i]->GetSceneObject().ActiveSelf());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(taken[i], taken[j]) << "an active copy is never handed out twice";
    }
    // Destroy on a pooled projectile makes it inactive and leaves the object alive, which is why
    // the same pointers can be expected below.
    for (game::Projectile* p : taken)
        p->Destroy();
    // Copies come back in the order they were first taken: at step i the earlier ones are active
    // again, so copy i is the first free one.
    for (int i = 0; i < c.Simultaneous; ++i)
        EXPECT_EQ(&pool.GetProjectile(ProjectileType::Rocket), taken[size_t(i)]);
    EXPECT_EQ(Copies("Projectiles", "Rocket").size(), c.ListedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolGrowth,
                         ::testing::Values(GrowthCase{"start_count_0", 0, 1, 1},
                                           GrowthCase{"within_start_count", 3, 2, 3},
                                           GrowthCase{"three_with_two_prewarmed", 2, 3, 3},
                                           GrowthCase{"ten_with_one_prewarmed", 1, 10, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PoolFixture, CopiesLiveInactiveUnderAChildNamedAfterTheirType) {
    ShotTemplate("Mech");
    // An entry gives the type, the template and the start count. Type and template differ here to
    // show that the holder takes its name from the type.
    ProjectilePool({{"MechRockets", "Mech", 2}});
    const std::vector<engine::SceneObject*> copies = Copies("Projectiles", "MechRockets");
    ASSERT_EQ(copies.size(), 2u);
    for (engine::SceneObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_NE(copy->GetComponent<game::Projectile>(), nullptr);
    }
}

TEST_F(PoolFixture, TheLaterOfTwoEntriesOfATypeIsUsedAndCopiesOnDemandUseTheEarlierTemplate) {
    // The two lifetimes serve as fingerprints: reading LifeTime from a copy tells which template
    // it was made from.
    ShotTemplate("Early", "Projectile", R"("LifeTime": 1)");
    ShotTemplate("Late", "Projectile", R"("LifeTime": 3)");
    auto& pool = ProjectilePool({{"Tank", "Early", 2}, {"Tank", "Late", 1}});
    // Every copy of a type, prewarmed or made on demand, is of the type's first configured
    // template; the later entry decides the record and its prewarmed count.
    engine::SceneObject* projectiles = scene.Find("Projectiles");
    ASSERT_EQ(projectiles->GetTransform().ChildCount(), 2u) << "a holder per entry";
    engine::Transform& earlier = projectiles->GetTransform().GetChild(0);
    engine::Transform& used = projectiles->GetTransform().GetChild(1);
    EXPECT_EQ(used.ChildCount(), 1u);
    game::Projectile& first = pool.GetProjectile(ProjectileType::Tank);
    // The later entry prewarmed one copy, which `first` has taken, so this request makes a new
    // one, and it must land under the same holder.
    game::Projectile& second = pool.GetProjectile(ProjectileType::Tank);
    EXPECT_FLOAT_EQ(first.LifeTime, 1);
    EXPECT_FLOAT_EQ(second.LifeTime, 1);
    EXPECT_EQ(first.GetTransform().Parent(), &used);
    EXPECT_EQ(second.GetTransform().Parent(), &used);
    EXPECT_EQ(used.ChildCount(), 2u);
    ASSERT_EQ(earlier.ChildCount(), 2u);
    for (engine::Transform* copy : earlier.Children())
        EXPECT_FALSE(copy->GetSceneObject().ActiveSelf())
            << "the earlier entry's prewarmed copies are never handed out";
}

// An unknown type is reported by an exception, so callers can rely on the returned reference and
// need no null check.
TEST_F(PoolFixture, ARequestForATypeWithNoEntryFails) {
    auto& pool = ProjectilePool({});
    EXPECT_THROW(pool.GetProjectile(ProjectileType::Mortar), std::out_of_range);
}

TEST_F(PoolFixture, TheFirstLivePoolIsPublishedUntilItIsDestroyed) {
    EffectTemplate("Fire");
    auto& first = ParticlePool({{"Fire", "Fire", 1}}, "First");
    EXPECT_EQ(game::ParticlesObjectPool::Container(), &first);
    auto& second = ParticlePool({{"Fire", "Fire", 1}}, "Second");
    EXPECT_EQ(game::ParticlesObjectPool::Container(), &first) << "a second pool is not published";
    EXPECT_EQ(Copies("Second", "Fire").size(), 1u) << "but it still builds its copies";
    // Being unpublished does not hinder the second pool: it can still be used by whoever holds a
    // reference to it.
    EXPECT_NO_THROW(second.GetParticle(ParticleType::Fire));
    engine::Destroy(first.GetSceneObject());
    Frames(1);
    // The second pool is still alive at this point, yet it is not promoted. The slot stays null
    // until another pool is created, so users of Container() have to be ready for null.
    EXPECT_EQ(game::ParticlesObjectPool::Container(), nullptr) << "the static names no dead pool";
    auto& third = ParticlePool({{"Fire", "Fire", 1}}, "Third");
    EXPECT_EQ(game::ParticlesObjectPool::Container(), &third) << "a new scene's pool binds";
}

TEST_F(PoolFixture, AnEffectIsFreeAgainOnceItsObjectIsInactive) {
    EffectTemplate("Boom");
    auto& pool = ParticlePool({{"ExplosionSmall", "Boom", 1}});
    game::Particle& a = pool.GetParticle(ParticleType::ExplosionSmall);
    a.PlayIn({1, 2, 3});
    // The first copy is busy, so the pool of one has to grow here.
    EXPECT_NE(&pool.GetParticle(ParticleType::ExplosionSmall), &a) << "still playing";
    Seconds(1.2);
    EXPECT_FALSE(a.GetSceneObject().ActiveSelf()) << "switched itself off once played";
    // Nobody hands an effect back: turning inactive is what frees it, and the copy added meanwhile
    // does not take its place in the search order.
    EXPECT_EQ(&pool.GetParticle(ParticleType::ExplosionSmall), &a);
}

TEST_F(PoolFixture, PlayInPlaysTheParticleSystemWhereItMoved) {
    EffectTemplate("Flash");
    auto& pool = ParticlePool({{"BulletExplosion", "Flash", 1}});
    game::Particle& flash = pool.GetParticle(ParticleType::BulletExplosion);
    ASSERT_NE(flash.Vfx(), nullptr);
    EXPECT_EQ(flash.Vfx(), flash.GetComponent<engine::ParticleSystem>()) << "the copy plays its own system";
    // Taking the copy from the pool has already activated it, so this also shows that
    // PlayOnAwake-style starting is not in use.
    EXPECT_FALSE(flash.Vfx()->IsPlaying()) << "played by PlayIn, not by activation";
    flash.PlayIn({0, 5, 0});
    EXPECT_TRUE(flash.Vfx()->IsPlaying());
    EXPECT_EQ(flash.GetTransform().Position(), engine::Vector3(0, 5, 0));
}

// With no particle system set, PlayIn has to skip the playing and still place the object.
TEST_F(PoolFixture, AnEffectWithNeitherSourceOnlyMoves) {
    content.Template("Bare", R"({"name": "Bare", "components": [{"type": "Particle"}]})");
    game::Particle& bare = *content.Spawn("Bare").GetComponent<game::Particle>();
    bare.PlayIn({1, 2, 3});
    EXPECT_EQ(bare.GetTransform().Position(), engine::Vector3(1, 2, 3));
}

} // namespace
