// The off-screen indicator's late step with 50 markers, half of them off screen: the real game
// loaded headless (its screen canvas with the OffScreenIndicator and its ArrowObjectPool of the
// game's edge-arrow template, its main camera, its commander), and 50 copies of the enemy tank
// template's marker placed around the camera, 25 in its view and 25 beside or behind it. Each
// timed iteration is one late step of the indicator: every marker projected, the 25 on screen
// keeping their arrow switched off, the 25 off screen placed on the border, turned, tinted and
// labelled. The allocations per step are counted.
// Aim: under 0.05 ms per step, no allocation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "AllocationCounter.h"
#include "engine/app/Application.h"
#include "engine/app/ContentScene.h"
#include "engine/core/Log.h"
#include "engine/loop/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/ui/Indicator.h"
#include "game/ui/OffScreenIndicator.h"
#include "game/ui/OffScreenIndicatorCore.h"
#include "game/ui/TargetPointer.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

// The indicator's late step, reached as the frame loop reaches it.
struct LateStep : game::OffScreenIndicator {
    using game::OffScreenIndicator::OnLateUpdate;
};

class OffScreenGame {
public:
    explicit OffScreenGame(int markers) : _content(IRONESCORT_BENCH_CONTENT_DIR) {
        engine::RegisterEngineTypes(_content.Registry());
        game::RegisterGameTypes(_content.Registry());
        engine::AppOptions options;
        options.Mode = engine::RunMode::Headless;
        options.DataDir = (std::filesystem::temp_directory_path() / "ironescort-bench-offscreen").string();
        std::filesystem::remove_all(options.DataDir);
        std::filesystem::create_directories(options.DataDir);
        options.Level = engine::LogLevel::Error;
        _app = std::make_unique<engine::Application>(options);
        _app->SetSceneFactory(_content.Factory());
        _app->LoadSceneNow("Main");
        for (int i = 0; i < 10; ++i)
            _app->StepFrame();
        _indicator = _app->CurrentScene()->FindObjectOfType<game::OffScreenIndicator>();
        _camera = engine::Camera::Main().Get();
        if (!_indicator || !_camera)
            throw std::runtime_error("bench_offscreen: no indicator or no main camera");
        PlaceMarkers(markers);
        // The first step takes the arrows from the pool (growing it); the timed steps reuse them.
        Step();
        int arrows = 0;
        for (const auto& target : _indicator->Targets())
            arrows += target->Indicator && target->Indicator->IsActive();
        if (arrows != markers / 2)
            throw std::runtime_error("bench_offscreen: " + std::to_string(arrows) + " arrows shown, not " +
                                     std::to_string(markers / 2));
    }

    void Step() { (_indicator->*(&LateStep::OnLateUpdate))(); }

private:
    void PlaceMarkers(int markers) {
        const engine::SceneObject& tank = _content.Store().Template("units/RedTank");
        const game::TargetPointer* marker = tank.GetComponentInChildren<game::TargetPointer>(true);
        if (!marker) throw std::runtime_error("bench_offscreen: the enemy tank template has no marker");
        const engine::Transform& eye = _camera->GetTransform();
        int onScreen = 0;
        for (int i = 0; i < markers; ++i) {
            const float depth = 20.0f + float(i);
            engine::Vector3 at = eye.Position() + eye.Forward() * depth + eye.Right() * float(i % 5 - 2);
            if (i % 2) // beside the view on either side, or behind the camera
                at = eye.Position() + (i % 3 == 0   ? -eye.Forward() * depth
                                       : i % 3 == 1 ? eye.Right() * (5 * depth)
                                                    : -eye.Right() * (5 * depth));
            engine::Instantiate(marker->GetSceneObject(), at, engine::Quaternion(1, 0, 0, 0));
            using Core = Vantrel::OffScreenIndicator::OffScreenIndicatorCore;
            onScreen +=
                Core::IsTargetVisible(Core::GetScreenPosition(*_camera, at), float(engine::Screen::Width()),
                                      float(engine::Screen::Height()));
        }
        if (onScreen != markers / 2 || _indicator->Targets().size() != size_t(markers))
            throw std::runtime_error("bench_offscreen: " + std::to_string(onScreen) + " of " +
                                     std::to_string(_indicator->Targets().size()) + " markers on screen");
    }

    engine::ContentScene _content;
    std::unique_ptr<engine::Application> _app;
    game::OffScreenIndicator* _indicator = nullptr;
    engine::Camera* _camera = nullptr;
};

void OffScreenLateStep_50Markers_HalfOffScreen(benchmark::State& state) {
    OffScreenGame game(50);
    const uint64_t before = bench::Allocations();
    for (auto _ : state)
        game.Step();
    state.counters["allocs/step"] =
        benchmark::Counter(double(bench::Allocations() - before) / double(state.iterations()));
}
BENCHMARK(OffScreenLateStep_50Markers_HalfOffScreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
