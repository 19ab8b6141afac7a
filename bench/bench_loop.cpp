// The frame loop's own cost: per-component update dispatch and per-routine resumption, measured
// through whole frames (phases with nothing to do included), reported per item.
//
//   build/release/bench/bench_loop --benchmark_filter=Loop
#include <benchmark/benchmark.h>

#include "engine/loop/Behaviour.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    uint64_t Count = 0;

protected:
    void OnUpdate() override { benchmark::DoNotOptimize(++Count); }
};

class Owner : public Behaviour {};

Routine EveryFrame(uint64_t* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

// One scene and loop per benchmark run; clocks and routines reset around it.
struct World {
    World() {
        Time::Reset();
        RoutineScheduler::Instance().Clear();
        loop.SetScene(&scene);
    }
    ~World() {
        loop.SetScene(nullptr);
        scene.Teardown();
        RoutineScheduler::Instance().Clear();
    }
    // A frame with no fixed step in it, so only the phases under test have work.
    void Frame() { loop.RunFrame(0.0); }
    Scene scene{"Bench"};
    FrameLoop loop;
};

void SetPerItem(benchmark::State& state, int64_t itemsPerFrame) {
    state.SetItemsProcessed(state.iterations() * itemsPerFrame);
    // Inverted rate: seconds per item, printed with an SI prefix ("3.1n" is 3.1 ns).
    state.counters["per_item"] =
        benchmark::Counter(double(state.iterations() * itemsPerFrame),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LoopComponentUpdates(benchmark::State& state) {
    const int count = int(state.range(0));
    World w;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < count; ++i)
        spinners.push_back(&w.scene.CreateObject("S").AddComponent<Spinner>());
    w.Frame(); // starts, and drops the hooks Spinner does not override
    for (auto _ : state)
        w.Frame();
    SetPerItem(state, count);
    if (spinners.front()->Count < uint64_t(state.iterations()))
        state.SkipWithError("updates were not dispatched");
}
BENCHMARK(LoopComponentUpdates)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void LoopRoutineResumes(benchmark::State& state) {
    const int count = int(state.range(0));
    World w;
    uint64_t resumed = 0;
    // Ten routines per owner, as a scene with a few busy scripts has.
    std::vector<Owner*> owners;
    for (int i = 0; i < count / 10; ++i)
        owners.push_back(&w.scene.CreateObject("O").AddComponent<Owner>());
    for (int i = 0; i < count; ++i)
        owners[size_t(i) % owners.size()]->StartRoutine(EveryFrame(&resumed));
    w.Frame();
    const uint64_t before = resumed;
    for (auto _ : state)
        w.Frame();
    SetPerItem(state, count);
    if (resumed - before != uint64_t(state.iterations()) * uint64_t(count))
        state.SkipWithError("routines were not resumed every frame");
}
BENCHMARK(LoopRoutineResumes)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
