// The tween manager's cost per frame: N running move tweens (one per transform) advanced once,
// and the cost of starting and completing a tween.
//
//   build/release/bench/bench_tween --benchmark_filter=Tween
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// Every heap allocation of the program is counted (AllocationCounter.h), so the per-frame
// figure shows that a frame of running tweens allocates nothing.
namespace {

void BM_TweenAdvanceMoves(benchmark::State& state) {
    const int count = int(state.range(0));
    Scene scene("Bench");
    std::vector<Transform*> transforms;
    for (int i = 0; i < count; ++i)
        transforms.push_back(&scene.CreateObject("T").GetTransform());
    TweenManager& manager = TweenManager::Instance();
    for (Transform* t : transforms)
        tween::Move(*t, Vector3(10, 5, 2), 1).SetLoops(-1, LoopType::Yoyo);
    manager.Advance(1.0f / 60.0f);
    uint64_t before = bench::Allocations();
    for (auto _ : state)
        manager.Advance(1.0f / 60.0f);
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    manager.KillAll();
}
BENCHMARK(BM_TweenAdvanceMoves)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenStartAndComplete(benchmark::State& state) {
    Scene scene("Bench");
    Transform& t = scene.CreateObject("T").GetTransform();
    TweenManager& manager = TweenManager::Instance();
    int done = 0;
    for (auto _ : state) {
        tween::Move(t, Vector3(1, 0, 0), 0.5f).OnComplete([&] { ++done; }).Complete();
        manager.Advance(0); // sweeps the ended slot back to the free list
    }
    benchmark::DoNotOptimize(done);
    manager.KillAll();
}
BENCHMARK(BM_TweenStartAndComplete);

} // namespace

BENCHMARK_MAIN();
