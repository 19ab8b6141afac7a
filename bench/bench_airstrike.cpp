// One fixed step (0.02 s, one frame of the real frame loop) of a field of 200 red units with the
// soldier's body and capsule standing on static ground within the blast's reach, with the air
// strike's blast (the game's own template) growing through them, against the same step without a
// blast. The aim is under 0.1 ms more with the blast, median. The units' health is too large to
// end, so every unit stays in the field and every step of the growth meets all 200; a blast whose
// growth has ended is replaced, outside the timing, by a new one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/app/ContentScene.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/GameTypes.h"
#include "game/ui/offers/NukeExplosion.h"
#include "game/units/Health.h"
#include "game/world/CameraShaker.h"

#ifndef IRONESCORT_BENCH_CONTENT_DIR
#define IRONESCORT_BENCH_CONTENT_DIR "content"
#endif

namespace {

using engine::Vector3;

constexpr int UnitCount = 200;

struct Field {
    engine::ContentScene content{IRONESCORT_BENCH_CONTENT_DIR};
    engine::Scene scene{"Bench"};
    engine::FrameLoop loop;
    game::NukeExplosion* blast = nullptr;

    Field() {
        engine::RegisterEngineTypes(content.Registry());
        game::RegisterGameTypes(content.Registry());
        engine::Time::Reset();
        engine::RoutineScheduler::Instance().Clear();
        engine::TweenManager::Instance().KillAll();
        engine::Random::Seed(1);
        engine::Scene::SetActive(&scene);
        loop.SetScene(&scene);
        loop.AddSystem(&engine::TweenManager::Instance());
        scene.CreateObject("Shaker").AddComponent<game::CameraShaker>();
        engine::SceneObject& ground = scene.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().Size = {100, 1, 100};
        // The soldier template's body and capsule, tagged, with a health that never ends.
        for (int i = 0; i < UnitCount; ++i) {
            engine::SceneObject& unit = scene.CreateObject("Unit");
            unit.SetTag("RedTeam");
            const float distance = engine::Random::Range(1.0f, 23.0f);
            const float angle = engine::Random::Range(0.0f, 6.2831853f);
            unit.GetTransform().SetPosition({distance * std::cos(angle), 0, distance * std::sin(angle)});
            auto& body = unit.AddComponent<engine::RigidBody>();
            body.SetMass(70);
            body.SetConstraints(engine::BodyConstraints::FreezeRotationX |
                                engine::BodyConstraints::FreezeRotationZ);
            auto& capsule = unit.AddComponent<engine::CapsuleCollider>();
            capsule.Center = {0, 1, 0};
            capsule.Radius = 0.4f;
            capsule.Height = 2;
            unit.AddComponent<game::Health>().ChangeHealth(1e30f);
        }
        for (int i = 0; i < 50; ++i) // the units settle on the ground
            Step();
    }
    ~Field() {
        loop.SetScene(nullptr);
        scene.Teardown();
        engine::TweenManager::Instance().KillAll();
        engine::RoutineScheduler::Instance().Clear();
        engine::Scene::SetActive(nullptr);
    }

    void Step() { loop.RunFrame(engine::Time::FixedDeltaTime()); }
    void NewBlast() {
        if (blast) engine::Destroy(blast->GetSceneObject());
        engine::SceneObject& copy = engine::Instantiate(content.Store().Template("offers/NukeExplosion"),
                                                        Vector3(0), engine::math::Identity());
        blast = copy.GetComponent<game::NukeExplosion>();
        blast->Explode();
    }
};

void BM_StepWithGrowingBlastThrough200Units(benchmark::State& state) {
    Field field;
    field.NewBlast();
    for (auto _ : state) {
        field.Step();
        if (!field.blast->IsGrowing()) {
            state.PauseTiming();
            field.NewBlast();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepWithGrowingBlastThrough200Units)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_StepWithout(benchmark::State& state) {
    Field field;
    for (auto _ : state)
        field.Step();
}
BENCHMARK(BM_StepWithout)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

BENCHMARK_MAIN();
