// The tutorial arrow beside the commander: its pop-in and pointing, hiding within its distance and
// the one `completed` of the target still pointed at; the parts the world's components cannot do
// without, checked when the scene loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/TutorialArrow.h"
#include "tests/game/WorldFixture.h"

namespace {
using engine::Vector3;
namespace math = engine::math;

class ArrowTest : public worldtest::WorldFixture {
protected:
    // A commander with the arrow's pivot on him and its inactive arrow, as the scene has them.
    game::TutorialArrow& Commander(const std::string& name) {
        Load(R"({"objects": [{"name": ")" + name + R"(", "children": [{"name": "Pivot",
            "components": [{"type": "TutorialArrow", "_arrow": {"ref": ")" +
             name + R"(/Pivot/Arrow"}}],
            "children": [{"name": "Arrow", "active": false,
                          "children": [{"name": "Shaft", "transform": {"position": [0, 0, 2.5]}}]}]}]}]})");
        return Get<game::TutorialArrow>(name + "/Pivot");
    }
    engine::Transform& Point(const std::string& name, Vector3 at) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(at);
        return o.GetTransform();
    }
    static engine::SceneObject& ArrowOf(game::TutorialArrow& pivot) {
        return pivot.GetTransform().Find("Arrow")->GetSceneObject();
    }
    static float Scale(game::TutorialArrow& pivot) { return ArrowOf(pivot).GetTransform().LocalScale().x; }
    static bool Shown(game::TutorialArrow& pivot) { return ArrowOf(pivot).ActiveSelf(); }
    // Degrees between the pivot's forward and the target, on the ground plane.
    static float Off(game::TutorialArrow& pivot, const engine::Transform& target) {
        const Vector3 to = target.Position() - pivot.GetTransform().Position();
        const Vector3 f = pivot.GetTransform().Forward();
        return math::Angle({f.x, 0, f.z}, {to.x, 0, to.z});
    }
    // Puts the commander (the pivot's parent) at `at`.
    static void Walk(game::TutorialArrow& pivot, Vector3 at) {
        pivot.GetTransform().Parent()->SetPosition(at);
    }
};

TEST_F(ArrowTest, PopsInWithAnOvershootAndFacesTheTargetOnTheGroundEveryFrame) {
    game::TutorialArrow& arrow = Commander("Commander");
    engine::Transform& flag = Point("Flag", {0, 6, 25});
    arrow.Show(flag, nullptr);
    EXPECT_TRUE(Shown(arrow));
    EXPECT_EQ(Scale(arrow), 0.0f) << "it grows from nothing";
    EXPECT_LT(Off(arrow, flag), 0.1f) << "the first step runs at once";
    EXPECT_LT(std::fabs(arrow.GetTransform().Forward().y), 1e-6f)
        << "on the ground plane, whatever the height";
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        Frame();
        widest = std::max(widest, Scale(arrow));
    }
    EXPECT_GT(widest, 1.05f) << "out-back: past its size, then back";
    EXPECT_NEAR(Scale(arrow), 1.0f, 1e-4f);
    flag.SetPosition({25, 0, 3});
    Frame();
    EXPECT_LT(Off(arrow, flag), 0.1f);
    Walk(arrow, {-5, 0, -30});
    Frame();
    EXPECT_LT(Off(arrow, flag), 0.1f);
    EXPECT_TRUE(Shown(arrow));
}

// Each case shows targets at the given distances, may hide the arrow while it points, then walks
// the commander next to the first target and then to the second.
TEST_F(ArrowTest, HidesWithinItsDistanceAndCallsTheCompletedOfTheTargetStillPointedAt) {
    struct Case {
        const char* Name;
        float First, Second; // distance of each target at its Show; 0: no second Show
        bool HideWhilePointing;
        int CompletedInShow; // calls of the first `completed` before its Show returned
        bool UpAfterPopIn;
        int FirstCompleted, SecondCompleted;
    };
    const Case cases[] = {
        {"far target", 25, 0, false, 0, true, 1, 0},
        {"within 20 at Show", 15, 0, false, 1, false, 1, 0},
        {"exactly 20 hides", 20, 0, false, 1, false, 1, 0},
        {"20.01 does not", 20.01f, 0, false, 0, true, 1, 0},
        {"two Shows in a row", 25, 30, false, 0, true, 0, 1},
        {"Hide while pointing", 25, 0, true, 0, false, 1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string id = std::to_string(n++);
        game::TutorialArrow& arrow = Commander("Commander" + id);
        Walk(arrow, {1000.0f * float(n), 0, 0});
        const Vector3 at = arrow.GetTransform().Position();
        engine::Transform& first = Point("First" + id, at + Vector3(0, 0, c.First));
        engine::Transform& second = Point("Second" + id, at + Vector3(c.Second, 0, 0));
        int firstCalls = 0, secondCalls = 0;
        arrow.Show(first, [&] { ++firstCalls; });
        EXPECT_EQ(firstCalls, c.CompletedInShow);
        if (c.Second > 0) arrow.Show(second, [&] { ++secondCalls; });
        if (c.HideWhilePointing) {
            Frames(10);
            arrow.Hide();
            EXPECT_EQ(Scale(arrow), 1.0f) << "a hide shrinks from full size, even during the pop-in";
            Seconds(0.4);
            Frame();
            EXPECT_FALSE(Shown(arrow)) << "shrunk and switched off within 0.4 s";
        }
        Seconds(1.1);
        EXPECT_EQ(Shown(arrow), c.UpAfterPopIn);
        if (c.Second > 0) {
            EXPECT_LT(Off(arrow, second), 0.1f) << "only the second target is pointed at";
        }

        Walk(arrow, first.Position() + Vector3(0, 0, -19.9f));
        Frame();
        Walk(arrow, second.Position() + Vector3(0, 0, -19.9f));
        Frame();
        EXPECT_EQ(firstCalls, c.FirstCompleted);
        EXPECT_EQ(secondCalls, c.SecondCompleted);
        Seconds(0.4);
        Frame();
        EXPECT_FALSE(Shown(arrow)) << "hidden once the commander is near";
        Walk(arrow, at);
        Seconds(1);
        EXPECT_EQ(firstCalls, c.FirstCompleted) << "once";
        EXPECT_EQ(secondCalls, c.SecondCompleted);
        EXPECT_FALSE(Shown(arrow));
    }
}

// A part a component cannot work without stops the load, named by its JSON path.
TEST_F(ArrowTest, APartThatIsNotSetStopsTheLoadNamingTheField) {
    struct Case {
        std::string Components, Failure;
    };
    const Case cases[] = {
        {R"({"type": "TutorialArrow"})", "components[0]._arrow"},
        {R"({"type": "SoldierAttack"}, {"type": "AttackHaptic"})", "components[1]._attack"},
        {R"({"type": "HelicopterTutorial", "tutorialDistance": 10})", "components[0]._tutorialPoint"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Components);
        const std::string name = "Part" + std::to_string(n++);
        EXPECT_EQ(LoadFailure(R"({"objects": [{"name": ")" + name + R"(", "components": [)" + c.Components +
                              "]}]}"),
                  "objects[0]." + c.Failure);
    }
}

TEST_F(ArrowTest, AShowDuringAHideEndsTheHideAndPopsInAgain) {
    game::TutorialArrow& arrow = Commander("Commander");
    engine::Transform& flag = Point("Flag", {0, 0, 40});
    arrow.Show(flag, nullptr);
    Seconds(1.1);
    arrow.Hide();
    Seconds(0.1);
    arrow.Show(flag, nullptr);
    EXPECT_TRUE(Shown(arrow));
    EXPECT_EQ(Scale(arrow), 0.0f);
    Seconds(1.1);
    EXPECT_TRUE(Shown(arrow)) << "the old hide does not switch the new arrow off";
    EXPECT_NEAR(Scale(arrow), 1.0f, 1e-4f);
}

TEST_F(ArrowTest, ATargetDestroyedWhilePointedAtEndsThePointing) {
    game::TutorialArrow& arrow = Commander("Commander");
    engine::Transform& gate = Point("Gate", {0, 0, 40});
    int calls = 0;
    arrow.Show(gate, [&] { ++calls; });
    Frames(3);
    engine::Destroy(&gate.GetSceneObject());
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Shown(arrow)) << "left where it is until the next Show or Hide";
}

} // namespace
