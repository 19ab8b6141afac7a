// InstantiateWithInjection of a 50-object template (each object with one injected component,
// a third of them inactive), then its destruction at the end of the frame: the cost a pooled
// spawn pays when it has to be made through the container.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/di/Container.h"
#include "engine/di/InstantiateWithInjection.h"
#include "engine/di/SceneComposition.h"
#include "engine/scene/SceneObject.h"

namespace {

struct IService {
    virtual ~IService() = default;
};
class Service : public IService {
public:
    using Contracts = engine::di::Contracts<IService>;
};
class Part : public engine::Component {
public:
    void Construct(IService& service, Service* self) {
        _service = &service;
        _self = self;
    }

private:
    IService* _service = nullptr;
    Service* _self = nullptr;
};
class Install : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Container& c) override { c.Bind<Service>().ToInterfacesAndSelf(); }
};

void BM_InstantiateWithInjection_50(benchmark::State& state) {
    engine::Scene templates("Templates");
    templates.BeginCreationBatch(); // templates never wake
    engine::SceneObject& root = templates.CreateObject("Squad");
    root.AddComponent<Part>();
    for (int i = 1; i < 50; ++i) {
        engine::SceneObject& o = templates.CreateObject("Unit" + std::to_string(i), &root);
        o.AddComponent<Part>();
        if (i % 3 == 0) o.SetActive(false);
    }

    engine::Scene scene("Bench");
    {
        engine::Scene::CreationBatch batch(scene);
        scene.CreateObject("Installer").AddComponent<Install>();
        engine::di::ComposeScene(scene);
    }
    engine::Scene::SetActive(&scene);
    for (auto _ : state) {
        engine::SceneObject& copy = engine::InstantiateWithInjection(root);
        benchmark::DoNotOptimize(&copy);
        engine::Destroy(copy);
        scene.FlushDestroyed();
    }
    engine::Scene::SetActive(nullptr);
}
BENCHMARK(BM_InstantiateWithInjection_50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
