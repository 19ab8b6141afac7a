// Navigation through the real frame loop: a surface baked from the static colliders of a small
// level, an agent walking around a solid box to its destination, warp, unreachable targets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/loop/FrameLoop.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine::test {
namespace {

// Builds a floor from -12 to 12 with its top at height 0, a box in the middle from -2 to 2 and 2
// high, and an island that begins at x = 37, a gap of 25 units. The distances in the tests follow
// from these numbers.
class NavTest : public ::testing::Test {
protected:
    NavTest() {
        Time::Reset();
        RoutineScheduler::Instance().Clear();
        Scene::SetActive(&scene);
        loop.SetScene(&scene);
        // The batch spans the boxes and the surface alike and closes when the constructor returns,
        // before a test body runs.
        Scene::CreationBatch batch(scene);
        segment = &scene.CreateObject("Segment");
        AddBox("Ground", {0, -0.5f, 0}, {24, 1, 24});
        AddBox("Obstacle", {0, 1, 0}, {4, 2, 4});
        AddBox("Island", {40, -0.5f, 0}, {6, 1, 6});
        surface = &segment->AddComponent<NavSurface>();
    }
    ~NavTest() override {
        scene.Teardown();
        Scene::SetActive(nullptr);
    }

    // The size is the full edge length, so a box of height 1 must be centred at -0.5 for its top
    // to lie at 0. Boxes are placed under the segment, the object that carries the surface.
    void AddBox(const std::string& name, const Vector3& at, const Vector3& size) {
        SceneObject& o = scene.CreateObject(name, segment);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().Size = size;
    }
    NavAgent& Agent(const Vector3& at) {
        SceneObject& o = scene.CreateObject("Agent");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<NavAgent>();
    }
    // Runs the callback after each frame, which lets a test check a condition along the way and
    // not just at the end. An empty callback is skipped.
    void Frames(int n, const std::function<void()>& each = {}) {
        for (int i = 0; i < n; ++i) {
            loop.RunFrame(1.0 / 60);
            if (each) each();
        }
    }

    Scene scene{"NavTest"};
    FrameLoop loop;
    SceneObject* segment = nullptr;
    NavSurface* surface = nullptr;
};

// Distance on the floor plane: the mesh lies within a voxel of the floor's height.
float Flat(const Vector3& a, const Vector3& b) {
    return math::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

TEST_F(NavTest, TheBakedMeshCoversTheFloorButNotTheInsideOfTheBox) {
    ASSERT_TRUE(surface->HasMesh());
    Vector3 p;
    EXPECT_TRUE(surface->SamplePosition({-6, 0, 0}, {0.1f, 0.5f, 0.1f}, p));
    EXPECT_NEAR(p.y, 0, 0.2f);
    // The search reaches 0.5 up or down, too little to find the box's top at height 2, so a hit
    // here would mean floor inside the box.
    EXPECT_FALSE(surface->SamplePosition({0, 0, 0}, {0.1f, 0.5f, 0.1f}, p))
        << "floor inside the box at " << p.y;
    EXPECT_TRUE(surface->SamplePosition({0, 2, 0}, {0.1f, 0.5f, 0.1f}, p)); // its top is walkable
}

TEST_F(NavTest, AnAgentWalksAroundTheBoxAndStopsWithinStoppingDistance) {
    NavAgent& agent = Agent({-6, 0, 0});
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent.HasPath());
    Frames(1);
    // The straight distance is 12. The shortest way past the corners of the box is about 12.9, so
    // a value above 12.5 shows a detour even after one frame of walking.
    EXPECT_GT(agent.RemainingDistance(), 12.5f); // the straight line is blocked
    bool enteredBox = false;
    // The end position could not reveal a short cut through the box, so the position is checked
    // after every frame.
    Frames(60 * 10, [&] {
        Vector3 at = agent.GetTransform().Position();
        if (std::abs(at.x) < 2 && std::abs(at.z) < 2) enteredBox = true;
    });
    const Vector3 end = agent.GetTransform().Position();
    EXPECT_FALSE(enteredBox);
    EXPECT_LE(Flat(end, {6, 0, 0}), 0.5f + 0.05f);
    EXPECT_LE(agent.RemainingDistance(), 0.5f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(math::Magnitude(agent.Velocity()), 0.01f);
    // It faces where it was going: roughly +x.
    EXPECT_GT(agent.GetTransform().Forward().x, 0.5f);
}

TEST_F(NavTest, StoppedAgentHoldsItsPlaceAndResumes) {
    NavAgent& agent = Agent({-6, 0, -6});
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    Frames(30);
    agent.SetIsStopped(true);
    // Leaves time to come to rest before the reference position is taken; otherwise the braking
    // distance would count as drift.
    Frames(10);
    const Vector3 held = agent.GetTransform().Position();
    Frames(60);
    EXPECT_LT(math::Distance(agent.GetTransform().Position(), held), 0.01f);
    agent.SetIsStopped(false);
    // No new destination is set, so arriving shows that the path was kept during the stop.
    Frames(60 * 6);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {6, 0, -6}), 0.1f);
}

TEST_F(NavTest, WarpMovesAtOnceOntoTheMeshAndRefusesPointsOffIt) {
    NavAgent& agent = Agent({-6, 0, 0});
    Frames(1);
    EXPECT_TRUE(agent.Warp({5, 0, 5}));
    EXPECT_LT(Flat(agent.GetTransform().Position(), {5, 0, 5}), 0.2f);
    // Further frames show that the agent stays where it was put and is not pulled back to its old
    // place.
    Frames(5);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {5, 0, 5}), 0.2f);
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_LT(Flat(agent.GetTransform().Position(), {5, 0, 5}), 0.2f);
}

TEST_F(NavTest, UnreachableDestinations) {
    NavAgent& agent = Agent({-6, 0, 0});
    Frames(1);
    // Nowhere near the mesh: refused, nothing moves.
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent.HasPath());
    Frames(30);
    EXPECT_LT(Flat(agent.GetTransform().Position(), {-6, 0, 0}), 0.05f);
    // On an island the floor does not reach: a partial path to the nearest reachable point.
    ASSERT_TRUE(agent.SetDestination({40, 0, 0}));
    Frames(60 * 8);
    EXPECT_TRUE(agent.IsPathPartial());
    EXPECT_GT(agent.GetTransform().Position().x, 10.5f);
    // The floor ends at x = 12, so the agent has to stop near that edge, and 0.1 is tolerance.
    EXPECT_LT(agent.GetTransform().Position().x, 12.1f);
}

} // namespace
} // namespace engine::test
