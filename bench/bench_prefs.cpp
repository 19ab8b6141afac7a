// One durable preference write (autocommit, WAL, synchronous FULL: each set waits for the disk),
// reported as the median and the 99th percentile over the run, in microseconds.
//
//   build/release/bench/bench_prefs
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

using namespace engine;

namespace {

void BM_PrefsWrite(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ironescort-bench-prefs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<double> micros;
    {
        PrefsStore store((dir / "prefs.sqlite3").string());
        const bool asString = state.range(0) != 0;
        std::string record(400, 'r'); // about the size of a saved record
        int i = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            std::string key = "key-" + std::to_string(i++ % 64);
            // A changed value each time: SQLite skips rewriting a value identical to the stored one.
            record.replace(0, 12, std::to_string(1000000000000 + i));
            if (asString)
                store.SetString(key, record);
            else
                store.SetInt(key, i);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    fs::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
BENCHMARK(BM_PrefsWrite)->Arg(0)->Arg(1)->ArgName("string")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
