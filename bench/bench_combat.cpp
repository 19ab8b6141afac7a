// The combat machinery's share of a battle frame: 50 attack zones re-evaluating their target over
// a registry of 200 targets, and 500 pooled projectiles in flight (flight step and life-time tick
// through the real frame loop). The aim is under 0.2 ms for both together.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "game/units/AttackZone.h"
#include "game/units/ITarget.h"
#include "game/units/Projectile.h"
#include "game/units/TargetFinderService.h"

namespace {

class BenchTarget : public engine::Component, public game::ITarget {
public:
    bool Alive = true, LowPriority = false;
    bool IsAlive() const override { return Alive; }
    bool IsLowPriority() const override { return LowPriority; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    game::ITargetIndicator* TargetIndicator() const override { return nullptr; }
    void Damage(float) override {}
};

class NoSender : public engine::Component, public game::IProjectileSender {
public:
    const std::string& SelftTag() const override { return _tag; }
    const std::string& EnemyTag() const override { return _tag; }

private:
    std::string _tag = "BlueTeam";
};

struct Battle {
    engine::Scene scene{"Bench"};
    engine::FrameLoop loop;
    game::TargetFinderService registry;
    std::vector<game::AttackZone*> zones;
    std::vector<game::Projectile*> shots;

    Battle() {
        engine::Time::Reset();
        engine::RoutineScheduler::Instance().Clear();
        engine::Random::Seed(1);
        engine::Scene::SetActive(&scene);
        loop.SetScene(&scene);
        std::vector<game::ITarget*> enemies;
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& o = scene.CreateObject("Target");
            o.GetTransform().SetPosition(
                {engine::Random::Range(-100.0f, 100.0f), 0, engine::Random::Range(-100.0f, 100.0f)});
            auto& t = o.AddComponent<BenchTarget>();
            t.LowPriority = i % 2 == 0; // half are soldiers
            t.Alive = i % 5 != 0;       // some already dead
            enemies.push_back(&t);
        }
        registry.AddEnemyArmy(enemies);
        registry.AddPlayerArmy({});
        for (int i = 0; i < 50; ++i) {
            engine::SceneObject& o = scene.CreateObject("Zone");
            o.GetTransform().SetPosition(
                {engine::Random::Range(-100.0f, 100.0f), 0, engine::Random::Range(-100.0f, 100.0f)});
            o.SetActive(false);
            auto& zone = o.AddComponent<game::AttackZone>();
            zone.ChangeRange(30);
            o.SetActive(true);
            zones.push_back(&zone);
        }
        NoSender& sender = scene.CreateObject("Gun").AddComponent<NoSender>();
        for (int i = 0; i < 500; ++i) {
            auto& p = scene.CreateObject("Shot").AddComponent<game::Projectile>();
            p.LifeTime = 1e9f; // in flight for the whole run
            shots.push_back(&p);
        }
        loop.RunFrame(1.0 / 60);
        for (game::Projectile* p : shots)
            p->Send({0, 0, 1}, 10, &sender);
    }
    ~Battle() {
        loop.SetScene(nullptr);
        scene.Teardown();
        engine::RoutineScheduler::Instance().Clear();
        engine::Scene::SetActive(nullptr);
    }
    // What every zone's search asks, all 50 at once (the worst frame of the 0.2 s cycle).
    void ReEvaluateZones() {
        for (game::AttackZone* z : zones)
            z->SetCurrentTarget(registry.GetNearestAliveEnemyInRadius(z->GetTransform().Position(),
                                                                      z->Range(), z->EnemyTeam()));
    }
};

void BM_ZonesReEvaluate_200Targets_50Zones(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        b.ReEvaluateZones();
        benchmark::DoNotOptimize(b.zones.front()->CurrentTarget());
    }
}
BENCHMARK(BM_ZonesReEvaluate_200Targets_50Zones)->Unit(benchmark::kMicrosecond);

void BM_ProjectilesInFlight_500(benchmark::State& state) {
    Battle b;
    for (auto _ : state)
        b.loop.RunFrame(1.0 / 60);
}
BENCHMARK(BM_ProjectilesInFlight_500)->Unit(benchmark::kMicrosecond);

void BM_CombatFrame_200Targets_50Zones_500Projectiles(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        b.ReEvaluateZones();
        b.loop.RunFrame(1.0 / 60);
    }
}
BENCHMARK(BM_CombatFrame_200Targets_50Zones_500Projectiles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
