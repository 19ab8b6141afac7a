// Scene loading from JSON: parsing, object and component creation, field reads, reference
// resolution and the wake of the whole tree, for a 2,000-object scene written as plain objects
// and as template instances with overrides.
//
//   build/release/bench/bench_content
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

class Mover : public Component {
public:
    static void Reflect(TypeBuilder<Mover>& t) {
        t.Field("Speed", &Mover::Speed).Field("Direction", &Mover::Direction).Field("Label", &Mover::Label);
    }
    float Speed = 1;
    Vector3 Direction{0, 0, 1};
    std::string Label;
};

class Linker : public Component {
public:
    static void Reflect(TypeBuilder<Linker>& t) { t.Field("Target", &Linker::Target).Field("Weights", &Linker::Weights); }
    Ref<SceneObject> Target;
    std::vector<float> Weights;
};

// Ten objects of one group: a root pointing at its sixth child, and nine movers.
void WriteChildren(std::ostringstream& s) {
    for (int c = 0; c < 9; ++c)
        s << (c ? "," : "") << R"({"name": "Child)" << c
          << R"(", "tag": "Unit", "components": [{"type": "Mover", "Speed": 2.5, "Direction": [1, 0, 0], "Label": "m"}]})";
}

// 200 groups of a root and 9 children: 2,000 objects, 2,000 components, 200 references.
std::string PlainScene() {
    std::ostringstream s;
    s << R"({"objects": [)";
    for (int g = 0; g < 200; ++g) {
        s << (g ? "," : "") << R"({"name": "Group)" << g << R"(", "transform": {"position": [)" << g
          << R"(, 0, 0], "rotation": [0, 45, 0]}, "components": [{"type": "Linker", "Target": {"ref": "Group)" << g
          << R"(/Child5"}, "Weights": [1, 2, 3]}], "children": [)";
        WriteChildren(s);
        s << "]}";
    }
    s << "]}";
    return s.str();
}

// The same 2,000 objects as 200 instances of a 10-object template, each with an override.
std::string InstanceScene() {
    std::ostringstream s;
    s << R"({"objects": [)";
    for (int g = 0; g < 200; ++g)
        s << (g ? "," : "") << R"({"template": "Group", "name": "Group)" << g
          << R"(", "overrides": {"Child3": {"fields": {"Mover": {"Speed": 4}}}}})";
    s << "]}";
    return s.str();
}

std::string GroupTemplate() {
    std::ostringstream s;
    s << R"({"name": "Group", "components": [{"type": "Linker", "Target": {"ref": "Child5"}, "Weights": [1, 2, 3]}], "children": [)";
    WriteChildren(s);
    s << "]}";
    return s.str();
}

struct Content {
    Content() {
        dir = (std::filesystem::temp_directory_path() / ("ironescort-bench-content-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir + "/scenes");
        std::filesystem::create_directories(dir + "/templates");
        std::ofstream(dir + "/scenes/Plain.json") << PlainScene();
        std::ofstream(dir + "/scenes/Instances.json") << InstanceScene();
        std::ofstream(dir + "/templates/Group.json") << GroupTemplate();
        registry.RegisterComponent<Mover>().RegisterComponent<Linker>();
    }
    ~Content() { std::filesystem::remove_all(dir); }
    std::string dir;
    TypeRegistry registry;
};

void LoadScene(benchmark::State& state, const char* name) {
    Content content;
    ContentStore store(content.registry, content.dir);
    for (auto _ : state) {
        Scene scene("Bench");
        store.LoadScene(scene, name);
        benchmark::DoNotOptimize(scene.Objects().size());
        state.PauseTiming(); // teardown is not part of the load
        scene.Teardown();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}

void BM_LoadScene2000Objects(benchmark::State& state) { LoadScene(state, "Plain"); }
void BM_LoadScene200TemplateInstances(benchmark::State& state) { LoadScene(state, "Instances"); }

} // namespace

BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScene200TemplateInstances)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
