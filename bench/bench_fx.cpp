// Particle simulation cost: 50 systems of 200 live particles each, one frame of simulation.
// The target is under 0.5 ms per frame on a desktop core.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace {

void BM_ParticleFrame_50x200(benchmark::State& state) {
    engine::Random::Seed(1);
    engine::Scene scene("Bench");
    engine::ParticleSettings s;
    s.RateOverTime = 0;
    s.StartLifetime = 1e6f; // particles outlive the run, so every frame simulates all 10 000
    s.StartSpeed = {1, 5};
    s.StartColor = {engine::Color(1, 0.5f, 0), engine::Color(1, 1, 0)};
    s.GravityModifier = 0.5f;
    s.EndSizeMultiplier = 0.2f;
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& o = scene.CreateObject("Fx" + std::to_string(i));
        s.SimulationSpace =
            i % 2 ? engine::ParticleSimulationSpace::World : engine::ParticleSimulationSpace::Local;
        auto& ps = o.AddComponent<engine::ParticleSystem>(s);
        ps.Emit(200);
        systems.push_back(&ps);
    }
    for (auto _ : state) {
        for (engine::ParticleSystem* ps : systems) {
            ps->Simulate(1.0f / 60);
            benchmark::DoNotOptimize(ps->Positions().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 50 * 200);
    scene.Teardown();
}
BENCHMARK(BM_ParticleFrame_50x200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
