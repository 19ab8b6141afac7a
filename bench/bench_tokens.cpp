// Tokens in the real game, headless: the real scene from content, its token pool (the silver
// entry and its start count), the commander's stack and the red soldier's token holder.
//
// RestoreMillion: the commander's start-up restore of a record holding 1 000 000 tokens (the
// stack's Restore, as his start step calls it): 99 tokens taken from the pool and sent flying,
// the rest counted at once. Untimed between iterations: the flights land, then the scene is
// loaded afresh. Aim: under 1 ms, with no more than 99 token objects plus the start count.
//
// FrameFullColumn/airborne:100: one frame of the game at its start screen with a full column on
// the commander's back and 100 tokens thrown out by token holders in the air (their spin and jump
// tweens, their pick-up triggers swept through the physics step). The throw is repeated, untimed,
// before any token lands. Aim: under 0.1 ms per frame. /airborne:0 is the same frame with none in
// the air, for comparison.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Instantiate.h"
#include "game/GameTypes.h"
#include "game/economy/TokensHolder.h"
#include "game/economy/TokensObjectPool.h"
#include "game/economy/TokensStack.h"
#include "game/units/Commander.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

class TokensGame {
public:
    TokensGame() : _content(IRONESCORT_BENCH_CONTENT_DIR) {
        engine::RegisterEngineTypes(_content.Registry());
        game::RegisterGameTypes(_content.Registry());
        engine::AppOptions options;
        options.Mode = engine::RunMode::Headless;
        options.DataDir = (std::filesystem::temp_directory_path() / "ironescort-bench-tokens").string();
        std::filesystem::remove_all(options.DataDir);
        options.Level = engine::LogLevel::Error;
        _app = std::make_unique<engine::Application>(options);
        _app->SetSceneFactory(_content.Factory());
        _app->LoadSceneNow("Main");
        Run(60); // the start screen
    }

    void Frame() { _app->StepFrame(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            _app->StepFrame();
    }
    game::TokensStack& Stack() {
        auto& commander = static_cast<game::Commander&>(
            _app->CurrentScene()->GetSystem<engine::di::Container>()->Resolve<game::ICommander>());
        return commander.Stack();
    }
    // A fresh scene, its start steps run: an empty stack and a full pool.
    void Reload() {
        _app->LoadSceneNow("Main");
        Run(2);
    }
    size_t TokenObjects() { return _app->CurrentScene()->FindObjectsOfType<game::Token>(true).size(); }
    size_t StartCount() {
        return size_t(game::TokensObjectPool::Container()->Entries().front()->StartCount());
    }
    // The soldier template's token holder, copied `count` times in a row ahead of the commander.
    std::vector<game::TokensHolder*> Holders(int count) {
        std::vector<game::TokensHolder*> holders;
        const engine::SceneObject& soldier = _content.Store().Template("units/RedSoldier");
        const engine::SceneObject& source = soldier.GetComponent<game::TokensHolder>()->GetSceneObject();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& copy = engine::Instantiate(
                source, {float(i % 10) * 3 - 15, 0, 20 + float(i / 10) * 3}, engine::math::Identity());
            copy.SetActive(false); // only its holder is wanted: the soldier itself stays idle
            holders.push_back(copy.GetComponent<game::TokensHolder>());
        }
        return holders;
    }

private:
    engine::ContentScene _content;
    std::unique_ptr<engine::Application> _app;
};

void RestoreMillion(benchmark::State& state) {
    TokensGame game;
    size_t objects = 0;
    for (auto _ : state) {
        game.Stack().Restore(1'000'000);
        state.PauseTiming();
        game.Run(30);
        if (game.Stack().Count() != 1'000'000) state.SkipWithError("the restore did not count the record");
        objects = std::max(objects, game.TokenObjects());
        game.Reload(); // spending a million, token by token, would cost far more than the restore
        state.ResumeTiming();
    }
    state.counters["token_objects"] = double(objects);
    state.counters["allowed"] = double(99 + game.StartCount());
}

void FrameFullColumn(benchmark::State& state) {
    TokensGame game;
    game.Stack().Restore(99);
    game.Run(30);
    std::vector<game::TokensHolder*> holders = game.Holders(int(state.range(0)));
    auto drop = [&] {
        for (game::TokensHolder* holder : holders)
            holder->Drop();
    };
    drop();
    int frames = 0;
    for (auto _ : state) {
        game.Frame();
        if (++frames == 150) { // before the first ones land (3 s)
            state.PauseTiming();
            for (game::Token* token : engine::Scene::Active()->FindObjectsOfType<game::Token>())
                if (token->CanTake()) token->BackToPool();
            drop();
            frames = 0;
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(RestoreMillion)->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(FrameFullColumn)->ArgName("airborne")->Arg(100)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
