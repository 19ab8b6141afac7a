#pragma once
// Pools made in code for tests: entry assets owned by the fixture, templates kept inactive in the
// scene, and pool components configured before they wake.
#include <memory>
#include <vector>

#include "CombatFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/units/ParticlesObjectPool.h"
#include "game/units/ProjectileBallistic.h"
#include "game/units/ProjectilesObjectPool.h"

namespace combat_test {

// Whoever sends the test's shots.
class TestSender : public engine::Component, public game::IProjectileSender {
public:
    std::string Self = "BlueTeam", Enemy = "RedTeam";
    const std::string& SelftTag() const override { return Self; }
    const std::string& EnemyTag() const override { return Enemy; }
};

class PoolFixture : public CombatFixture {
protected:
    template <class P = game::Projectile>
    P& ProjectileTemplate(const std::string& name, float radius = 0.25f) {
        engine::SceneObject& o = Object(name);
        o.SetActive(false);
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.Radius = radius;
        c.IsTrigger = true;
        return o.AddComponent<P>();
    }
    game::Particle& ParticleTemplate(const std::string& name) {
        engine::SceneObject& o = Object(name);
        o.SetActive(false);
        return o.AddComponent<game::Particle>();
    }

    game::ProjectilesObjectPool&
    ProjectilePool(std::vector<std::tuple<game::ProjectileType, game::Projectile*, int>> entries) {
        engine::SceneObject& o = Object("Projectiles");
        o.SetActive(false);
        auto& pool = o.AddComponent<game::ProjectilesObjectPool>();
        for (auto& [type, tpl, count] : entries) {
            auto& asset = *_projectileEntries.emplace_back(std::make_unique<game::ProjectileObjectInPool>());
            asset.Set(type, tpl, count);
            pool.Entries().push_back(&asset);
        }
        o.SetActive(true);
        return pool;
    }
    game::ParticlesObjectPool&
    ParticlePool(std::vector<std::tuple<game::ParticleType, game::Particle*, int>> entries) {
        engine::SceneObject& o = Object("Particles");
        o.SetActive(false);
        auto& pool = o.AddComponent<game::ParticlesObjectPool>();
        for (auto& [type, tpl, count] : entries) {
            auto& asset = *_particleEntries.emplace_back(std::make_unique<game::ParticleObjectInPool>());
            asset.Set(type, tpl, count);
            pool.Entries().push_back(&asset);
        }
        o.SetActive(true);
        return pool;
    }

private:
    std::vector<std::unique_ptr<game::ProjectileObjectInPool>> _projectileEntries;
    std::vector<std::unique_ptr<game::ParticleObjectInPool>> _particleEntries;
};

} // namespace combat_test
