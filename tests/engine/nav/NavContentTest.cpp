// The physics and navigation components as content files name them: fields read, editor-like
// checks applied, and the loaded level simulating and navigable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine::test {
namespace {

// Some values are out of range on purpose: a negative CellSize, a Mass of 0, a negative
// AngularSpeed, and an index of 7 into three vertices. Valid fields stand beside them, so the test
// can tell a corrected field from a component that was not read at all.
const char* LevelJson = R"({"objects": [
  {"name": "Segment", "components": [{"type": "NavSurface", "AgentRadius": 0.4, "CellSize": -1}],
   "children": [
     {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
      "components": [{"type": "BoxCollider", "Size": [20, 1, 20]}]},
     {"name": "Crate", "transform": {"position": [0, 1, 0]},
      "components": [{"type": "BoxCollider", "Size": [2, 2, 2]}]},
     {"name": "Broken", "components": [{"type": "MeshCollider", "Vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
                                        "Indices": [0, 1, 7]}]}]},
  {"name": "Ball", "transform": {"position": [5, 3, 5]},
   "components": [{"type": "RigidBody", "Mass": 0, "Constraints": ["FreezeRotationX", "FreezeRotationZ"]},
                  {"type": "SphereCollider", "Radius": 0.5, "IsTrigger": false}]},
  {"name": "Walker", "transform": {"position": [-5, 0, 0]},
   "components": [{"type": "NavAgent", "Speed": 5, "StoppingDistance": 0.5, "Radius": 0.3, "AngularSpeed": -4}]}
]})";

// Writes the level to a temporary folder and connects a scene to a frame loop, so that a test can
// load it from disk as content. The clock and the routine scheduler are shared by the whole
// process and are reset first.
class NavContentTest : public ::testing::Test {
protected:
    NavContentTest() {
        Time::Reset();
        RoutineScheduler::Instance().Clear();
        RegisterPhysicsTypes(registry);
        RegisterNavTypes(registry);
        // The process id keeps test processes running at the same time out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("ironescort-navcontent-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "Level.json") << LevelJson;
        Scene::SetActive(&scene);
        loop.SetScene(&scene);
    }
    ~NavContentTest() override {
        // The scene is torn down while it is still the active one; the pointer is cleared
        // afterwards because the scene is a member and is about to go.
        scene.Teardown();
        Scene::SetActive(nullptr);
        std::filesystem::remove_all(dir);
    }

    TypeRegistry registry;
    std::filesystem::path dir;
    // Declared before the loop, which keeps a pointer to it, so the loop is destroyed first.
    Scene scene{"Level"};
    FrameLoop loop;
};

TEST_F(NavContentTest, ALoadedLevelSimulatesAndIsNavigable) {
    ContentStore store(registry, dir.string());
    const int errorsBefore = Log::ErrorCount();
    store.LoadScene(scene, "Level");
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1); // the broken mesh, reported by name

    auto* mesh = scene.Find("Segment/Broken")->GetComponent<MeshCollider>();
    // The component survives its bad index but holds no triangles.
    EXPECT_TRUE(mesh->Indices().empty());
    auto* body = scene.Find("Ball")->GetComponent<RigidBody>();
    EXPECT_GT(body->Mass(), 0.0f);
    EXPECT_TRUE(HasConstraint(body->Constraints(), BodyConstraints::FreezeRotationX));
    EXPECT_FALSE(HasConstraint(body->Constraints(), BodyConstraints::FreezeRotationY));
    auto* surface = scene.Find("Segment")->GetComponent<NavSurface>();
    EXPECT_FLOAT_EQ(surface->AgentRadius, 0.4f);
    // Compared with a default-constructed surface, so the test still holds if the default changes.
    EXPECT_FLOAT_EQ(surface->CellSize, NavSurface().CellSize);
    ASSERT_TRUE(surface->HasMesh());
    auto* walker = scene.Find("Walker")->GetComponent<NavAgent>();
    EXPECT_FLOAT_EQ(walker->Speed(), 5);
    EXPECT_FLOAT_EQ(walker->AngularSpeed(), 0);

    ASSERT_TRUE(walker->SetDestination({5, 0, 0}));
    // Five seconds of frames. The walker has 10 units to cover at speed 5, about two seconds plus
    // the way around the crate.
    for (int i = 0; i < 60 * 5; ++i)
        loop.RunFrame(1.0 / 60);
    // The ground's top is at 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(scene.Find("Ball")->GetTransform().Position().y, 0.5f, 0.05f);
    const Vector3 at = walker->GetTransform().Position();
    // The walker may halt up to its stopping distance of 0.5 short of the target; 0.1 is
    // tolerance.
    EXPECT_LT(math::Distance({at.x, 0, at.z}, {5, 0, 0}), 0.6f);
}

} // namespace
} // namespace engine::test
