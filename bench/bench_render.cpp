// Rendering offscreen (SDL's offscreen driver through Mesa EGL, no display): one frame of a
// 540×960 portrait screen showing 500 lit, shadow-casting boxes in 4 materials on a ground plane,
// through the real frame loop (gather, shadow pass, instanced draws, present), waiting for the
// driver to finish each frame so the figure is the whole cost of a frame.
#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"

namespace {

void BM_RenderOffscreen500Boxes(benchmark::State& state) {
    using namespace engine;
    std::string error;
    auto window = Window::Open({WindowMode::Offscreen, 540, 960, "bench"}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto render = std::make_unique<RenderSystem>(*window);
    {
        Scene scene("Bench");
        Scene::SetActive(&scene);
        Material ground{Color(0.5f, 0.55f, 0.5f, 1)};
        Material colours[4] = {Material{Color(0.8f, 0.2f, 0.2f, 1)}, Material{Color(0.2f, 0.6f, 0.9f, 1)},
                               Material{Color(0.9f, 0.8f, 0.2f, 1)}, Material{Color(0.3f, 0.8f, 0.3f, 1)}};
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
        sun.AddComponent<DirectionalLight>().Shadows = state.range(0) != 0;
        SceneObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 18, -22});
        cam.GetTransform().LookAt({0, 0, 8});
        cam.AddComponent<Camera>();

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
// Argument: 1 with the light's shadow map, 0 without.
BENCHMARK(BM_RenderOffscreen500Boxes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
