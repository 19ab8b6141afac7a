// The combat machinery's share of a battle frame: 50 attack zones re-evaluating their target over
// a registry of 200 targets, and 500 projectiles in flight. The aim is under 0.2 ms for both
// together, median.
//
// Two kinds of shots are measured side by side:
// - RealShots: 500 shots taken from the projectile pool built from the game's own pool entries
//   (the rifle's and the main gun's templates, with their trigger spheres and trails), each fired
//   from 15 to 30 units at one of the 200 targets, which carry the soldier template's body and
//   capsule and stand at rest on a static ground, through the real frame loop and physics step.
//   A shot that ends (a hit, or its life time) goes back to the pool and the next frame fires a
//   new one, so 500 are always in flight. Hitting: the targets carry the soldier template's
//   health too, so nearly every shot hits within 0.4 s (about 30 hits and new shots a frame);
//   PassingThrough: they carry none, so the shots fly through them for their whole life. The
//   physics step's own share of the frame is reported as a counter.
// - NoColliders: 500 bare Projectile components ticking and flying, without any collider: what the
//   flight itself costs.
//
// BENCH_FRAMES=N in the environment runs N frames of the hitting case and nothing else, for a
// profiler (valgrind --tool=callgrind --toggle-collect='*RealShots::Frame*').
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/units/AttackZone.h"
#include "game/units/Health.h"
#include "game/units/ITarget.h"
#include "game/units/Projectile.h"
#include "game/units/ProjectilesObjectPool.h"
#include "game/units/TargetFinderService.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

using engine::Vector3;

constexpr int TargetCount = 200;
constexpr int ZoneCount = 50;
constexpr int ShotCount = 500;
constexpr double FrameDelta = 1.0 / 60;

class BenchTarget : public engine::Component, public game::ITarget {
public:
    bool Alive = true, LowPriority = false;
    bool IsAlive() const override { return Alive; }
    bool IsLowPriority() const override { return LowPriority; }
    engine::Transform& AimTransform() const override { return GetTransform(); }
    game::ITargetIndicator* TargetIndicator() const override { return nullptr; }
    void Damage(float) override {}
};

class BenchSender : public engine::Component, public game::IProjectileSender {
public:
    const std::string& SelftTag() const override { return _self; }
    const std::string& EnemyTag() const override { return _enemy; }

private:
    std::string _self = "BlueTeam", _enemy = "RedTeam";
};

// Times the physics phase of every step: one clock runs before the scene's physics world and
// starts, the other runs after it and stops.
class PhysicsClock final : public engine::SceneSystem {
public:
    PhysicsClock(engine::Scene& scene, PhysicsClock* starter) : SceneSystem(scene), _starter(starter) {}
    uint32_t Phases() const override { return uint32_t(engine::FramePhase::Physics); }
    void RunPhase(engine::FramePhase) override {
        const auto now = std::chrono::steady_clock::now();
        if (!_starter)
            _started = now;
        else
            _starter->Elapsed += now - _starter->_started;
    }
    std::chrono::steady_clock::duration Elapsed{};

private:
    PhysicsClock* _starter;
    std::chrono::steady_clock::time_point _started;
};

// The registry, the zones and the target objects every case shares.
struct Field {
    engine::Scene scene{"Bench"};
    engine::FrameLoop loop;
    game::TargetFinderService registry;
    std::vector<game::AttackZone*> zones;
    std::vector<engine::SceneObject*> targets;
    PhysicsClock* physics = nullptr;

    Field() {
        engine::Time::Reset();
        engine::RoutineScheduler::Instance().Clear();
        engine::Random::Seed(1);
        engine::Scene::SetActive(&scene);
        loop.SetScene(&scene);
        auto start = std::make_unique<PhysicsClock>(scene, nullptr);
        PhysicsClock* starter = start.get();
        scene.AddSystem(std::move(start));
        engine::PhysicsWorld::Of(scene);
        auto stop = std::make_unique<PhysicsClock>(scene, starter);
        scene.AddSystem(std::move(stop));
        physics = starter;
    }
    ~Field() {
        loop.SetScene(nullptr);
        scene.Teardown();
        engine::RoutineScheduler::Instance().Clear();
        engine::Scene::SetActive(nullptr);
    }

    // 200 targets over a 200 x 200 field (half soldiers, a fifth dead), each given `dress` to put
    // its colliders on, and 50 zones of range 30.
    template <class Dress> void Populate(Dress&& dress) {
        std::vector<game::ITarget*> enemies;
        for (int i = 0; i < TargetCount; ++i) {
            engine::SceneObject& o = scene.CreateObject("Target");
            o.GetTransform().SetPosition(
                {engine::Random::Range(-100.0f, 100.0f), 0, engine::Random::Range(-100.0f, 100.0f)});
            dress(o);
            auto& t = o.AddComponent<BenchTarget>();
            t.LowPriority = i % 2 == 0;
            t.Alive = i % 5 != 0;
            enemies.push_back(&t);
            targets.push_back(&o);
        }
        registry.AddEnemyArmy(enemies);
        registry.AddPlayerArmy({});
        for (int i = 0; i < ZoneCount; ++i) {
            engine::SceneObject& o = scene.CreateObject("Zone");
            o.GetTransform().SetPosition(
                {engine::Random::Range(-100.0f, 100.0f), 0, engine::Random::Range(-100.0f, 100.0f)});
            o.SetActive(false);
            auto& zone = o.AddComponent<game::AttackZone>();
            zone.ChangeRange(30);
            o.SetActive(true);
            zones.push_back(&zone);
        }
    }

    // What every zone's search asks, all 50 at once (the worst frame of the 0.2 s cycle).
    void ReEvaluateZones() {
        for (game::AttackZone* z : zones)
            z->SetCurrentTarget(registry.GetNearestAliveEnemyInRadius(z->GetTransform().Position(),
                                                                      z->Range(), z->EnemyTeam()));
    }
};

// 500 bare projectiles: no collider, no pool, no trail, flying for the whole run.
struct NoColliderShots : Field {
    std::vector<game::Projectile*> shots;
    NoColliderShots() {
        Populate([](engine::SceneObject&) {});
        BenchSender& sender = scene.CreateObject("Gun").AddComponent<BenchSender>();
        for (int i = 0; i < ShotCount; ++i) {
            auto& p = scene.CreateObject("Shot").AddComponent<game::Projectile>();
            p.LifeTime = 1e9f;
            shots.push_back(&p);
        }
        loop.RunFrame(FrameDelta);
        for (game::Projectile* p : shots)
            p->Send({0, 0, 1}, 10, &sender);
    }
    void Frame() { loop.RunFrame(FrameDelta); }
};

// 500 pooled shots of the game's templates kept in flight at 200 targets with the soldier
// template's body, capsule and health.
struct RealShots : Field {
    engine::ContentScene content{IRONESCORT_BENCH_CONTENT_DIR};
    std::filesystem::path sceneFile;
    game::ProjectilesObjectPool* pool = nullptr;
    BenchSender* sender = nullptr;
    std::vector<game::Projectile*> shots;
    int fired = 0;

    explicit RealShots(bool hurtable) {
        engine::RegisterEngineTypes(content.Registry());
        game::RegisterGameTypes(content.Registry());
        sceneFile =
            std::filesystem::temp_directory_path() / ("bench-combat-" + std::to_string(::getpid()) + ".json");
        std::ofstream(sceneFile) << R"({"objects": [
            {"name": "Pools", "components": [{"type": "ProjectilesObjectPool", "_object": [
                {"asset": "pools/projectiles/Automate"}, {"asset": "pools/projectiles/Tank"}]}]},
            {"name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [400, 1, 400]},
             "components": [{"type": "BoxCollider"}]}]})";
        content.Store().LoadSceneFile(scene, sceneFile.string());
        pool = scene.Find("Pools")->GetComponent<game::ProjectilesObjectPool>();
        const engine::SceneObject& soldier = content.Store().Template("units/RedSoldier");
        Populate([&soldier, hurtable](engine::SceneObject& o) {
            o.SetTag(soldier.Tag());
            o.AddComponent<engine::RigidBody>(*soldier.GetComponent<engine::RigidBody>());
            o.AddComponent<engine::CapsuleCollider>(*soldier.GetComponent<engine::CapsuleCollider>());
            if (hurtable) o.AddComponent<game::Health>(*soldier.GetComponent<game::Health>());
        });
        sender = &scene.CreateObject("Gun").AddComponent<BenchSender>();
        // The targets stand: their bodies settle on the ground and come to rest before anything
        // flies, so what is timed is the shots, not the soldiers' own motion.
        auto resting = [this] {
            for (engine::SceneObject* t : targets)
                if (!t->GetComponent<engine::RigidBody>()->IsSleeping()) return false;
            return true;
        };
        for (int i = 0; i < 1200 && !resting(); ++i)
            loop.RunFrame(FrameDelta);
        Refill();
        physics->Elapsed = {};
    }
    ~RealShots() { std::filesystem::remove(sceneFile); }

    // A shot from 15 to 30 units off a target, aimed at its middle: the rifle's, or the main gun's
    // for every fifth.
    game::Projectile& FireOne() {
        const int n = fired++;
        game::Projectile& shot =
            pool->GetProjectile(n % 5 == 0 ? game::ProjectileType::Tank : game::ProjectileType::Automate);
        const engine::Transform& target =
            targets[size_t(engine::Random::Range(0, TargetCount))]->GetTransform();
        const Vector3 aim = target.Position() + Vector3(0, 1, 0);
        const float bearing = engine::Random::Range(0.0f, 6.2831853f);
        const float distance = engine::Random::Range(15.0f, 30.0f);
        const Vector3 muzzle = aim + Vector3(std::sin(bearing), 0, std::cos(bearing)) * distance;
        shot.GetTransform().SetPositionAndRotation(muzzle,
                                                   engine::math::LookRotation(glm::normalize(aim - muzzle)));
        shot.Send({0, 0, 1}, 10, sender);
        return shot;
    }
    // Every shot that ended (a hit, or its life time) is replaced by a new one from the pool.
    void Refill() {
        std::erase_if(shots, [](game::Projectile* shot) { return !shot->GetSceneObject().ActiveSelf(); });
        while (shots.size() < size_t(ShotCount))
            shots.push_back(&FireOne());
    }
    // Out of line, so a profiler can collect the timed frames alone.
    [[gnu::noinline]] void Frame() {
        loop.RunFrame(FrameDelta);
        Refill();
    }
    [[gnu::noinline]] void CombatFrame() {
        ReEvaluateZones();
        Frame();
    }
};

template <class Shots> void ReportPhysics(benchmark::State& state, Shots& b) {
    const double ms = std::chrono::duration<double, std::milli>(b.physics->Elapsed).count();
    state.counters["physics_ms_per_frame"] = ms / double(state.iterations());
}

void BM_ZonesReEvaluate_200Targets_50Zones(benchmark::State& state) {
    NoColliderShots b;
    for (auto _ : state) {
        b.ReEvaluateZones();
        benchmark::DoNotOptimize(b.zones.front()->CurrentTarget());
    }
}
BENCHMARK(BM_ZonesReEvaluate_200Targets_50Zones)->Unit(benchmark::kMicrosecond);

void BM_ProjectilesInFlight_500_NoColliders(benchmark::State& state) {
    NoColliderShots b;
    for (auto _ : state)
        b.Frame();
}
BENCHMARK(BM_ProjectilesInFlight_500_NoColliders)->Unit(benchmark::kMicrosecond);

void BM_CombatFrame_200Targets_50Zones_500Projectiles_NoColliders(benchmark::State& state) {
    NoColliderShots b;
    for (auto _ : state) {
        b.ReEvaluateZones();
        b.Frame();
    }
}
BENCHMARK(BM_CombatFrame_200Targets_50Zones_500Projectiles_NoColliders)->Unit(benchmark::kMicrosecond);

void BM_ShotsInFlight_500PooledShots_200Targets(benchmark::State& state, bool hitting) {
    RealShots b(hitting);
    for (auto _ : state)
        b.Frame();
    ReportPhysics(state, b);
}
BENCHMARK_CAPTURE(BM_ShotsInFlight_500PooledShots_200Targets, Hitting, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_ShotsInFlight_500PooledShots_200Targets, PassingThrough, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

void BM_CombatFrame_200Targets_50Zones_500PooledShots(benchmark::State& state, bool hitting) {
    RealShots b(hitting);
    for (auto _ : state)
        b.CombatFrame();
    ReportPhysics(state, b);
}
BENCHMARK_CAPTURE(BM_CombatFrame_200Targets_50Zones_500PooledShots, Hitting, true)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_CombatFrame_200Targets_50Zones_500PooledShots, PassingThrough, false)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    if (const char* frames = std::getenv("BENCH_FRAMES")) {
        RealShots b(true);
        for (int i = 0; i < std::atoi(frames); ++i)
            b.Frame();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
