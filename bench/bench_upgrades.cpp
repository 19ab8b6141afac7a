// The start-up replay of the saved upgrade levels in the real game, headless: the real scene from
// content, its two stations and their four lines with the game's tables, parts and reports.
//
// ReplayAtCap: the initialise step's replay with every line at its cap (the tank's armor, attack
// and speed and the commander's attack at 15): the tank's station, then the commander's, as the
// initialise state calls them. Every level is applied in turn, its part mounted and its report
// sent. Aim: under 2 ms, with no durable store write: "store_writes" counts the changes of the
// preference store's file (and its journal) across the whole run, and must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"
#include "game/core/SaveLoadService.h"
#include "game/economy/IUpgraders.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;

// The size and time of every file of the preference store in `dir`.
std::string StoreStamp(const fs::path& dir) {
    std::string stamp;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(engine::Prefs::FileName, 0) != 0) continue;
        stamp += name + ":" + std::to_string(entry.file_size()) + ":" +
                 std::to_string(entry.last_write_time().time_since_epoch().count()) + ";";
    }
    return stamp;
}

void ReplayAtCap(benchmark::State& state) {
    engine::ContentScene content(IRONESCORT_BENCH_CONTENT_DIR);
    engine::RegisterEngineTypes(content.Registry());
    game::RegisterGameTypes(content.Registry());
    engine::AppOptions options;
    options.Mode = engine::RunMode::Headless;
    options.DataDir = (fs::temp_directory_path() / "ironescort-bench-upgrades").string();
    fs::remove_all(options.DataDir);
    options.Level = engine::LogLevel::Error;
    engine::Application app(options);
    app.SetSceneFactory(content.Factory());
    app.LoadSceneNow("Main");
    for (int i = 0; i < 60; ++i)
        app.StepFrame();

    auto& container = *app.CurrentScene()->GetSystem<engine::di::Container>();
    auto& saves = container.Resolve<ZorvikGames::Save::ISaveLoadService>();
    auto& tankRecord = saves.GetStorage<ZorvikGames::Save::TankUpgradeStorage>().Upgrades();
    auto& commanderRecord = saves.GetStorage<ZorvikGames::Save::CommanderStorage>().CommanderData();
    tankRecord.ArmorLevel = tankRecord.AttackLevel = tankRecord.SpeedLevel = 15;
    commanderRecord.Upgrades.AttackLevel = 15;
    auto& tank = container.Resolve<game::ITankUpgrader>();
    auto& commander = container.Resolve<game::ICommanderUpgrader>();

    const std::string before = StoreStamp(options.DataDir);
    for (auto _ : state) {
        tank.Initialize();
        commander.Initialize();
    }
    state.counters["store_writes"] = StoreStamp(options.DataDir) == before ? 0 : 1;
    if (tankRecord.ArmorLevel != 15 || commanderRecord.Upgrades.AttackLevel != 15)
        state.SkipWithError("the replay changed the record");
}

} // namespace

BENCHMARK(ReplayAtCap)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
