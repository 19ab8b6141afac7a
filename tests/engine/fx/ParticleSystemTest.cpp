/*
 * Steps particle systems through the fixture's frames of 1/64 s and checks how many particles
 * live, where they are and when a system stops. Counts can be exact because the frame time and
 * most of the durations used are whole fractions of a power of two, so a burst or an expiry falls
 * in a known frame. Most tests start from a burst with no steady rate, change a few settings and
 * let Make put the system into the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/fx/FxRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// The rate is zero, so the particles come from the burst alone: count of them at cycle time 0,
// fired once. With a single firing the last value, the gap between firings, has no effect.
ParticleSettings Burst(int count, float lifetime, bool loop = false) {
    ParticleSettings s;
    s.Duration = 1;
    s.Loop = loop;
    s.RateOverTime = 0;
    s.StartLifetime = lifetime;
    s.Bursts = {{0, count, 1, 0.01f}};
    return s;
}

class ParticleTest : public test::SceneFixture {
protected:
    // The object is active when the component is added, so a system with PlayOnAwake left on is
    // already playing when this returns.
    ParticleSystem& Make(ParticleSettings s, const char* name = "Fx", SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        return o.AddComponent<ParticleSystem>(std::move(s));
    }
};

} // namespace

TEST_F(ParticleTest, BurstEmitsOnceAndParticlesExpireAtTheirLifetime) {
    ParticleSystem& ps = Make(Burst(25, 0.5f));
    EXPECT_TRUE(ps.IsPlaying()); // play on awake
    Frame();
    EXPECT_EQ(ps.ParticleCount(), 25u);
    Frames(30); // 31/64 s < 0.5 s
    EXPECT_EQ(ps.ParticleCount(), 25u);
    Frames(2);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    // A one-second, non-looping cycle: the system is done once the cycle is over.
    EXPECT_TRUE(ps.IsPlaying());
    // That makes 65 frames in all, just past the 64 of the one-second cycle. The particles were
    // gone long before, so it was the cycle that kept the system playing.
    Frames(32);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, LoopedEmitterCountsOverTime) {
    ParticleSettings s;
    s.Duration = 1;
    s.RateOverTime = 64; // one per frame at 1/64 s
    s.StartLifetime = 0.25f;
    s.Bursts = {{0.5f, 10, 2, 0.125f}};
    ParticleSystem& ps = Make(s);
    struct Row {
        int Frames;
        size_t Count;
    };
    // Rate alone settles at 16 alive (0.25 s of particles); each burst adds 10 for 0.25 s. A
    // burst at cycle time T fires in the frame whose step covers [T, T + delta).
    const Row rows[] = {{8, 8}, {8, 16}, {16, 16}, {1, 26}, {8, 36}, {8, 26}, {8, 16}, {40, 26}};
    // The first burst, at 0.5 s, fires in frame 33 (16 + 10 = 26) and the second, 0.125 s later,
    // in frame 41 (36). Each is gone 16 frames on, giving 26 at frame 49 and 16 at frame 57. Frame
    // 97 starts at 1.5 s, where the next cycle fires its first burst again.
    for (const Row& r : rows) {
        Frames(r.Frames);
        EXPECT_EQ(ps.ParticleCount(), r.Count) << "at t=" << Time::GameTime();
    }
}

TEST_F(ParticleTest, BudgetCapsLiveParticles) {
    ParticleSettings s = Burst(500, 2);
    s.MaxParticles = 200;
    ParticleSystem& ps = Make(s);
    // The 300 particles over the budget are dropped, not queued. They live for 2 s, so none has
    // made room when Emit asks for 5 more.
    Frame();
    EXPECT_EQ(ps.ParticleCount(), 200u);
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 200u);
}

TEST_F(ParticleTest, StopKeepsOrClearsParticles) {
    ParticleSettings s = Burst(10, 1, true);
    s.RateOverTime = 64;
    ParticleSystem& ps = Make(s);
    // The burst plus one a frame gives 14. All live for 1 s, so none can expire during the test
    // and hide a change in the count.
    Frames(4);
    const size_t alive = ps.ParticleCount();
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    Frame();
    EXPECT_EQ(ps.ParticleCount(), alive); // no new ones, old ones live on
    ps.Play();
    Frame();
    EXPECT_GT(ps.ParticleCount(), alive);
    // Clearing takes effect at once, without another frame.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST_F(ParticleTest, PlayingAPlayingSystemDoesNotRestartIt) {
    ParticleSystem& ps = Make(Burst(3, 5, true));
    Frames(10);
    // About 10/64 s into the cycle; a restart would put it back to 0.
    const float t = ps.CycleTime();
    ps.Play();
    EXPECT_FLOAT_EQ(ps.CycleTime(), t);
    EXPECT_EQ(ps.ParticleCount(), 3u);
}

TEST_F(ParticleTest, StopActionsRunThroughTheFrameLoop) {
    struct Case {
        ParticleStopAction Action;
        bool ActiveAfter;
        bool AliveAfter;
    };
    const Case cases[] = {{ParticleStopAction::None, true, true},
                          {ParticleStopAction::Disable, false, true},
                          {ParticleStopAction::Destroy, false, false}};
    for (const Case& c : cases) {
        ParticleSettings s = Burst(4, 0.25f);
        s.Duration = 0.5f;
        s.StopAction = c.Action;
        ParticleSystem& ps = Make(s);
        // A Ref turns false when its object is destroyed, so it can be tested after the Destroy
        // case, where the reference ps would dangle.
        Ref<SceneObject> object = &ps.GetSceneObject();
        Frames(31); // cycle ends at 0.5 s
        ASSERT_TRUE(object->ActiveSelf());
        // Frame 33 is past 0.5 s. The particles died at 0.25 s, so the action waited for the cycle
        // to end.
        Frames(2);
        EXPECT_EQ(bool(object), c.AliveAfter) << int(c.Action);
        if (object) {
            EXPECT_EQ(object->ActiveSelf(), c.ActiveAfter) << int(c.Action);
        }
    }
}

TEST_F(ParticleTest, DeactivatedEffectReplaysOnReuse) {
    ParticleSettings s = Burst(6, 0.25f);
    s.Duration = 0.25f;
    s.StopAction = ParticleStopAction::Disable;
    ParticleSystem& ps = Make(s);
    Frames(20);
    ASSERT_FALSE(ps.GetSceneObject().ActiveSelf());
    ps.GetSceneObject().SetActive(true); // the pool hands it out again
    ps.Play();
    Frame();
    // Six and not twelve: waking the object and calling Play together start a single burst.
    EXPECT_EQ(ps.ParticleCount(), 6u);
    Frames(20);
    EXPECT_FALSE(ps.GetSceneObject().ActiveSelf()); // its stop action runs once per play
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSettings s = Burst(2, 5, true);
    // Otherwise the child would start by itself and prove nothing about the parent's Play.
    s.PlayOnAwake = false;
    ParticleSystem& parent = Make(s, "Explosion");
    ParticleSystem& child = Make(s, "Sparks", &parent.GetSceneObject());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    // The parent has already stopped, yet the call must still reach the child.
    parent.Stop();
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    ParticleSettings s;
    s.RateOverTime = 100;
    s.StartSpeed = {1, 9};
    s.StartSize = {0.1f, 0.5f};
    s.StartColor = {Color(1, 0, 0), Color(0, 0, 1)};
    s.GravityModifier = 1;
    auto run = [&] {
        // Seeded before the system is made, so whatever it draws, on creation or in later frames,
        // starts from the same state.
        Random::Seed(42);
        ParticleSystem& ps = Make(s);
        Frames(30);
        std::vector<float> out;
        for (size_t i = 0; i < ps.ParticleCount(); ++i)
            out.insert(out.end(),
                       {ps.Positions()[i].x, ps.Positions()[i].y, ps.Sizes()[i], ps.Colors()[i].B});
        // Destroying the system and stepping a frame keeps it from running beside the next one.
        engine::Destroy(ps.GetSceneObject());
        Frame();
        return out;
    };
    const std::vector<float> a = run(), b = run();
    // Two empty results would compare equal and show nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    Random::Seed(7);
    ParticleSystem& other = Make(s);
    Frames(30);
    EXPECT_NE(other.Positions()[0].x, a[0]);
}

TEST_F(ParticleTest, StartValuesStayInsideTheirRanges) {
    ParticleSettings s = Burst(200, 5);
    s.StartSize = {0.2f, 0.4f};
    s.StartSpeed = {2, 3};
    s.Shape = ParticleShape::Sphere;
    // A zero radius puts every birth at the centre, so the distance after one step is the speed
    // alone: between 2/64 and 3/64. The small margin covers float rounding around x = 10.
    s.ShapeRadius = 0;
    s.SimulationSpace = ParticleSimulationSpace::World;
    ParticleSystem& ps = Make(s);
    ps.GetTransform().SetPosition({10, 0, 0});
    Frames(2); // born at the centre, then one step of flight
    for (size_t i = 0; i < ps.ParticleCount(); ++i) {
        EXPECT_GE(ps.Sizes()[i], 0.2f);
        EXPECT_LE(ps.Sizes()[i], 0.4f);
        const float d = math::Distance(ps.Positions()[i], {10, 0, 0});
        EXPECT_GE(d, 2 / 64.0f - 1e-4f);
        EXPECT_LE(d, 3 / 64.0f + 1e-4f);
    }
}

TEST_F(ParticleTest, LocalSpaceParticlesFollowTheObjectWorldSpaceOnesStay) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ParticleSettings s = Burst(1, 5);
        s.StartSpeed = 0;
        s.Shape = ParticleShape::Point;
        s.SimulationSpace = space;
        ParticleSystem& ps = Make(s);
        Frame();
        ps.GetTransform().SetPosition({0, 0, 5});
        // Read with no frame after the move: Positions gives world positions, so a local particle
        // shows the object's new place straight away.
        const float z = ps.Positions()[0].z;
        EXPECT_FLOAT_EQ(z, space == ParticleSimulationSpace::Local ? 5.0f : 0.0f);
    }
}

TEST_F(ParticleTest, GravityPullsDown) {
    ParticleSettings s = Burst(1, 5);
    s.StartSpeed = 0;
    s.Shape = ParticleShape::Point;
    s.GravityModifier = 2;
    ParticleSystem& ps = Make(s);
    // The margin of 0.2 allows for the step method: 63 steps fall about 9.66 and 64 steps about
    // 9.96, either side of 9.81.
    Frames(64);
    // Semi-implicit Euler over 1 s at 2 g: about 0.5 * 19.62.
    EXPECT_NEAR(ps.Positions()[0].y, -0.5f * 19.62f, 0.2f);
}

TEST_F(ParticleTest, RegistryListsLiveEffects) {
    ParticleSystem& a = Make(Burst(1, 1));
    ParticleSystem& b = Make(Burst(1, 1));
    auto* registry = scene.GetSystem<FxRegistry>();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->ParticleSystems(), (std::vector<ParticleSystem*>{&a, &b}));
    // Deactivating takes the system off the list at once, whereas a destroyed one is checked only
    // after a frame.
    a.GetSceneObject().SetActive(false);
    EXPECT_EQ(registry->ParticleSystems(), (std::vector<ParticleSystem*>{&b}));
    engine::Destroy(b.GetSceneObject());
    Frame();
    EXPECT_TRUE(registry->ParticleSystems().empty());
}

TEST(ParticleSettingsTest, InvalidValuesAreClamped) {
    ParticleSettings s;
    s.Duration = -1;
    s.MaxParticles = -5;
    // Both faults at once, a negative end and the ends in the wrong order; the result must be
    // positive and ordered.
    s.StartLifetime = {3, -1};
    s.Bursts = {{-1, -3, 0, -1}};
    // Made without a scene, so the clamping happens in the constructor and needs no wake or frame.
    ParticleSystem ps(s);
    EXPECT_GT(ps.Settings().Duration, 0);
    EXPECT_EQ(ps.Settings().MaxParticles, 0);
    EXPECT_GT(ps.Settings().StartLifetime.Min, 0);
    EXPECT_LE(ps.Settings().StartLifetime.Min, ps.Settings().StartLifetime.Max);
    EXPECT_EQ(ps.Settings().Bursts[0].Count, 0);
    EXPECT_EQ(ps.Settings().Bursts[0].Cycles, 1);
}
