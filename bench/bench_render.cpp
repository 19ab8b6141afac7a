// Rendering offscreen (SDL's offscreen driver through Mesa EGL, no display): one frame of a
// 540×960 portrait screen showing 500 lit, shadow-casting boxes in 4 materials on a ground plane,
// through the real frame loop (gather, shadow pass, instanced draws, present), waiting for the
// driver to finish each frame so the figure is the whole cost of a frame.
//
// RenderOffscreen500BoxesWithScreenLayer draws the same frame with the game's screen layer over it
// (the play window's settings button, the level progress bar and the open settings screen, from
// the game's own templates and sprites), in turn with the bare frame, each frame timed on its own,
// and reports both medians and their ratio, and the ratio of the trimmed means. The 3D part is the
// boxes, not the game's world; the layer is the real one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/ContentScene.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiOverlayRenderer.h"
#include "game/GameTypes.h"
#include "game/ui/LevelProgressView.h"
#include "game/ui/SettingsScreenView.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

// The 540x960 offscreen window, or none (the benchmark skipped with the reason).
std::unique_ptr<engine::Window> OpenWindow(benchmark::State& state) {
    std::string error;
    auto window = engine::Window::Open({engine::WindowMode::Offscreen, 540, 960, "bench"}, error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// The 500 boxes, their ground, the sun and the camera.
struct BoxesScene {
    engine::Material ground{engine::Color(0.5f, 0.55f, 0.5f, 1)};
    engine::Material colours[4] = {engine::Material{engine::Color(0.8f, 0.2f, 0.2f, 1)},
                                   engine::Material{engine::Color(0.2f, 0.6f, 0.9f, 1)},
                                   engine::Material{engine::Color(0.9f, 0.8f, 0.2f, 1)},
                                   engine::Material{engine::Color(0.3f, 0.8f, 0.3f, 1)}};
    void Build(engine::Scene& scene, bool shadows) {
        using namespace engine;
        SceneObject& plane = scene.CreateObject("Ground");
        plane.GetTransform().SetLocalScale({6, 1, 6});
        plane.AddComponent<MeshRenderer>(PrimitiveType::Plane, &ground);
        for (int i = 0; i < 500; ++i) {
            SceneObject& box = scene.CreateObject("Box");
            box.GetTransform().SetPosition({float(i % 25) * 2 - 24, 0.5f, float(i / 25) * 2 - 10});
            box.GetTransform().SetEulerAngles({0, float(i * 17 % 360), 0});
            box.AddComponent<MeshRenderer>(PrimitiveType::Box, &colours[i % 4]);
        }
        SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<DirectionalLight>().Shadows = shadows;
        SceneObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 18, -22});
        cam.GetTransform().LookAt({0, 0, 8});
        cam.AddComponent<Camera>();
    }
};

void BM_RenderOffscreen500Boxes(benchmark::State& state) {
    using namespace engine;
    auto window = OpenWindow(state);
    if (!window) return;
    auto render = std::make_unique<RenderSystem>(*window);
    {
        Scene scene("Bench");
        Scene::SetActive(&scene);
        BoxesScene boxes;
        boxes.Build(scene, state.range(0) != 0);

        FrameLoop loop;
        loop.SetScene(&scene);
        loop.AddSystem(render.get());
        loop.RunFrame(1.0 / 60); // uploads meshes, compiles nothing further
        for (auto _ : state) {
            loop.RunFrame(1.0 / 60);
            render->Finish(); // count the driver's rasterising, not just the commands' submission
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = render->Stats().DrawCalls;
        loop.SetScene(nullptr);
        Scene::SetActive(nullptr);
    }
    render.reset();
}

// The screen layer as the game shows it in play with the settings open: a canvas holding the
// settings button, the level progress bar (shown, part filled, one squad icon down) and the
// settings screen (shown, its items popped in), built from the game's templates.
const char* const ScreenLayerJson = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas",
    "ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0.5}, {"type": "UiRect"}], "children": [
  {"name": "SettingsButton", "components": [{"type": "UiRect", "AnchorMin": [0.92, 0.955], "AnchorMax": [0.92, 0.955],
    "SizeDelta": [110, 110]}, {"type": "Image", "Sprite": "ui/Gear"}, {"type": "Button"}]},
  {"template": "ui/LevelProgress", "name": "LevelProgress"},
  {"template": "ui/SettingsScreen", "name": "SettingsScreen"}]}]})";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The mean of the middle 80 %.
double TrimmedMean(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    size_t n = 0;
    for (size_t i = v.size() / 10; i < v.size() - v.size() / 10; ++i, ++n) sum += v[i];
    return n ? sum / double(n) : 0.0;
}

void BM_RenderOffscreen500BoxesWithScreenLayer(benchmark::State& state) {
    using namespace engine;
    auto window = OpenWindow(state);
    if (!window) return;
    auto render = std::make_unique<RenderSystem>(*window);
    {
        ContentScene content(IRONESCORT_BENCH_CONTENT_DIR);
        RegisterEngineTypes(content.Registry());
        game::RegisterGameTypes(content.Registry());
        Scene scene("Bench");
        Scene::SetActive(&scene);
        BoxesScene boxes;
        boxes.Build(scene, true);
        const std::string file = (std::filesystem::temp_directory_path() / "ironescort-bench-screens.json").string();
        std::ofstream(file) << ScreenLayerJson;
        content.Store().LoadSceneFile(scene, file);
        std::filesystem::remove(file);
        auto& progress = *scene.Find("Canvas/LevelProgress")->GetComponent<game::LevelProgressView>();
        progress.Show();
        progress.ChangeValue(0.45f);
        progress.SquadIcons().front()->Hide();
        scene.Find("Canvas/SettingsScreen")->GetComponent<game::SettingsScreenView>()->Show();

        FrameLoop loop;
        loop.SetScene(&scene);
        loop.AddSystem(&TweenManager::Instance());
        loop.AddSystem(render.get());
        UiOverlayRenderer ui([&] { return &scene; });
        for (int i = 0; i < 60; ++i) loop.RunFrame(1.0 / 60); // the items pop in; sprites upload
        std::vector<double> bare, layered;
        auto timed = [&](bool withLayer) {
            if (withLayer) render->AddOverlay(&ui);
            else render->RemoveOverlay(&ui);
            const auto start = std::chrono::steady_clock::now();
            loop.RunFrame(1.0 / 60);
            render->Finish();
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        for (auto _ : state) {
            bare.push_back(timed(false));
            layered.push_back(timed(true));
        }
        render->RemoveOverlay(&ui);
        const double b = Median(bare), l = Median(layered);
        state.counters["bare_ms"] = b;
        state.counters["layer_ms"] = l;
        state.counters["layer/bare"] = b > 0 ? l / b : 0;
        // Under load, llvmpipe's threads wake on the scheduler's tick (4 ms here), so single frames
        // fall on a few steps and a median can jump a step; the trimmed means see past the steps.
        const double tb = TrimmedMean(bare), tl = TrimmedMean(layered);
        state.counters["trimmed_layer/bare"] = tb > 0 ? tl / tb : 0;
        loop.SetScene(nullptr);
        Scene::SetActive(nullptr);
    }
    render.reset();
}
// Argument: 1 with the light's shadow map, 0 without.
BENCHMARK(BM_RenderOffscreen500Boxes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Each iteration is one bare and one layered frame; the counters are their medians.
BENCHMARK(BM_RenderOffscreen500BoxesWithScreenLayer)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
