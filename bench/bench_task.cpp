// The task scheduler's cost per frame: 1,000 component-owned tasks that resume every frame and
// 1,000 that keep waiting (a long delay, a condition that stays false), through the real frame
// loop. Every heap allocation of the program is counted, so the per-frame figure shows that
// steady-state waiting allocates nothing.
//
//   build/release/bench/bench_task
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Task.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

class Worker : public Component {
public:
    Task<void> EveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++Frames;
        }
    }
    Task<void> Waiting(bool& never) {
        co_await Delay(1000000);
        co_await WaitUntil([&never] { return never; });
    }
    uint64_t Frames = 0;
};

void BM_TaskFrame_1000Resuming_1000Waiting(benchmark::State& state) {
    Time::Reset();
    Scene scene("Bench");
    FrameLoop loop;
    loop.SetScene(&scene);
    loop.AddSystem(&TaskScheduler::Instance());
    bool never = false;
    for (int i = 0; i < 1000; ++i) {
        Worker& w = scene.CreateObject("W").AddComponent<Worker>();
        w.EveryFrame().Forget();
        w.Waiting(never).Forget();
    }
    loop.RunFrame(1.0 / 60);
    uint64_t before = bench::Allocations();
    for (auto _ : state)
        loop.RunFrame(1.0 / 60);
    state.counters["allocs_per_frame"] = double(bench::Allocations() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
    TaskScheduler::Instance().Clear();
    loop.RemoveSystem(&TaskScheduler::Instance());
}
BENCHMARK(BM_TaskFrame_1000Resuming_1000Waiting)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
