/*
 * Loads an animator controller from JSON through a ContentStore and checks both the result and the
 * report for a spoiled file. The fixture makes a content folder on disk and registers the
 * animation types. Each test then writes Robot.json below assets/anim, builds a store on that
 * folder and asks for anim/Robot. Both tests start from one shared JSON text, in which the second
 * renames a single transition target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentStore.h"

using namespace engine;

namespace {

// A content folder of its own in the temp directory, removed afterwards.
class AnimContent : public ::testing::Test {
protected:
    AnimContent() {
        // Process id and test name together keep the folders apart when tests run side by side.
        dir = std::filesystem::temp_directory_path() /
              ("ironescort-anim-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The ofstream in Write does not create folders, so this one must exist before a test
        // writes.
        std::filesystem::create_directories(dir / "assets" / "anim");
        RegisterAnimTypes(registry);
    }
    ~AnimContent() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    std::filesystem::path dir;
    TypeRegistry registry;
};

// The keys stand out of time order (1, 0, 0.5) and the transition has no From, two things the
// loader has to settle.
const char* RobotJson = R"({
  "type": "AnimatorController",
  "Parameters": [{"Name": "SpeedMultiplyer", "Type": "Float", "DefaultFloat": 1},
                 {"Name": "Dead", "Type": "Trigger"}],
  "States": [
    {"Name": "Idle"},
    {"Name": "Walk", "SpeedParameter": "SpeedMultiplyer",
     "Clip": {"Name": "Walk", "Loop": true, "Curves": [
       {"Path": "Leg", "Property": "LocalEulerAngles",
        "Keys": [{"Time": 1, "Value": [0, 0, 0]}, {"Time": 0, "Value": [0, 0, 0]}, {"Time": 0.5, "Value": [20, 0, 0]}]}]}}
  ],
  "Transitions": [{"To": "Idle", "Conditions": [{"Parameter": "Dead", "Mode": "If"}]}],
  "EntryState": "Idle"
})";

} // namespace

TEST_F(AnimContent, ControllerLoadsFromContent) {
    Write("assets/anim/Robot.json", RobotJson);
    ContentStore store(registry, dir.string());
    auto& c = store.LoadAsset<AnimatorController>("anim/Robot");
    EXPECT_EQ(c.Name(), "Robot");
    ASSERT_EQ(c.States().size(), 2u);
    EXPECT_EQ(c.EntryState(), 0);
    EXPECT_EQ(c.Parameters()[0].Id, Animator::StringToHash("SpeedMultiplyer"));
    // An index into the parameters, not a speed.
    EXPECT_EQ(c.SpeedParameterOf(1), 0);
    const AnimationClip& walk = c.States()[1].Clip;
    EXPECT_FLOAT_EQ(walk.Length(), 1.0f);
    // Once sorted, the curve climbs from 0 to 20 degrees in 0.5 s, so 0.25 s gives 10.
    EXPECT_NEAR(walk.Evaluate(0, 0.25f).x, 10.0f, 1e-4f); // keys were sorted
    ASSERT_EQ(c.Transitions().size(), 1u);
    // A transition without From gets -1 here: it leaves any state.
    EXPECT_EQ(c.Transitions()[0].From, -1);
}

TEST_F(AnimContent, BrokenControllerNamesFileAndEntry) {
    std::string broken = RobotJson;
    // The 12 is the length of the replaced text, quotes included.
    broken.replace(broken.find("\"To\": \"Idle\""), 12, "\"To\": \"Run\"");
    Write("assets/anim/Robot.json", broken);
    ContentStore store(registry, dir.string());
    try {
        store.LoadAsset("anim/Robot");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(e.File().find("Robot.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.JsonPath(), "Transitions[0]");
        EXPECT_NE(e.Reason().find("'Run' is not a state"), std::string::npos) << e.what();
    }
}
