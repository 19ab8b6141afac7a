/*
 * Writes a scene file to a temporary folder, loads it through a content store and checks that the
 * values reached the particle, trail and line components. The effect types have to be registered
 * before the store reads the file, as it finds them by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/ContentStore.h"
#include "engine/fx/FxTypes.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

using namespace engine;

TEST(FxContent, EffectsLoadFromASceneFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("ironescort-fx-content-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Fx.json") << R"({"objects": [
      {"name": "Blast", "active": false, "components": [
        {"type": "ParticleSystem", "Settings": {"Duration": -1, "Loop": false, "RateOverTime": 0,
          "StartSize": {"Min": 0.5, "Max": 2}, "StartColor": {"Min": "#ff0000", "Max": [1, 1, 0]},
          "Bursts": [{"Time": 0, "Count": 40}], "StopAction": "Disable", "SimulationSpace": "World"}},
        {"type": "TrailRenderer", "Time": 0.3, "EndColor": [1, 0, 0, 0]},
        {"type": "LineRenderer", "Positions": [[0, 0, 0], [1, 0, 0]], "Loop": true, "StartWidth": 0.2}]}]})";
    TypeRegistry registry;
    RegisterFxTypes(registry);
    ContentStore store(registry, dir.string());
    Scene scene("Fx");
    store.LoadScene(scene, "Fx");
    // Everything below reads the loaded scene, so the files can go before the checks, and a failed
    // ASSERT leaves none behind.
    std::filesystem::remove_all(dir);
    SceneObject* blast = scene.Find("Blast");
    ASSERT_NE(blast, nullptr);
    const ParticleSettings& s = blast->GetComponent<ParticleSystem>()->Settings();
    // The file says -1.
    EXPECT_GT(s.Duration, 0.0f); // clamped on load
    EXPECT_FALSE(s.Loop);
    EXPECT_EQ(s.StopAction, ParticleStopAction::Disable);
    EXPECT_EQ(s.SimulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(s.Bursts.size(), 1u);
    EXPECT_EQ(s.Bursts[0].Count, 40);
    EXPECT_FLOAT_EQ(s.StartSize.Max, 2.0f);
    // The hex form gives no alpha, which loads as 1: #ff0000 becomes (1, 0, 0, 1).
    EXPECT_EQ(s.StartColor.Min, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(blast->GetComponent<TrailRenderer>()->Time(), 0.3f);
    auto* line = blast->GetComponent<LineRenderer>();
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_TRUE(line->Loop());
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.2f);
    scene.Teardown();
}
