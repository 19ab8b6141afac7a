/*
 * Builds effect objects in a scene, copies them with Instantiate, and checks what a copy carries
 * over and what it leaves behind. Settings, child objects and the inactive state come across,
 * while playback and recorded trail points start fresh. The first test takes one copy through two
 * rounds of activate, play and self-deactivation, since a pooled object must work again after its
 * first use.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {
class PooledEffectTest : public test::SceneFixture {};
} // namespace

// The particle pool's pattern: copies of an inactive effect template are handed out by
// activating them and come back when their stop action deactivates them.
TEST_F(PooledEffectTest, CopiesOfATemplateReplayAndReturnThemselves) {
    SceneObject& pattern = scene.CreateObject("ExplosionSmall");
    ParticleSettings s;
    s.Duration = 0.25f;
    s.Loop = false;
    s.RateOverTime = 0;
    s.StartLifetime = 0.25f;
    s.Bursts = {{0, 12, 1, 0.01f}};
    s.StopAction = ParticleStopAction::Disable;
    pattern.AddComponent<ParticleSystem>(s);
    SceneObject& sparks = scene.CreateObject("Sparks", &pattern);
    // The child gets its own settings: no stop action, so the root alone returns the effect, and 3
    // particles instead of 12, so the two counts cannot be confused.
    sparks.AddComponent<ParticleSystem>(s).SetSettings([&] {
        ParticleSettings c = s;
        c.StopAction = ParticleStopAction::None;
        c.Bursts[0].Count = 3;
        return c;
    }());
    pattern.SetActive(false);

    SceneObject& copy = Instantiate(pattern);
    ASSERT_FALSE(copy.ActiveSelf());
    auto* fx = copy.GetComponent<ParticleSystem>();
    EXPECT_EQ(fx->Settings().Bursts[0].Count, 12);
    EXPECT_FALSE(fx->IsPlaying());
    // The second round shows that a finished effect can be restarted: an effect left spent by
    // round 0 would fail the count of 12 in round 1.
    for (int use = 0; use < 2; ++use) {
        copy.SetActive(true); // handed out
        fx->Play();
        Frame();
        EXPECT_EQ(fx->ParticleCount(), 12u) << use;
        EXPECT_EQ(copy.GetTransform()
                      .Find("Sparks")
                      ->GetSceneObject()
                      .GetComponent<ParticleSystem>()
                      ->ParticleCount(),
                  3u);
        Frames(40);
        EXPECT_FALSE(copy.ActiveSelf()) << "use " << use << ": the effect returns itself to the pool";
    }
}

// A copied trail starts with no points of the source's path.
TEST_F(PooledEffectTest, CopiedTrailStartsEmpty) {
    SceneObject& source = scene.CreateObject("Shell");
    source.AddComponent<TrailRenderer>();
    for (int i = 0; i < 8; ++i) {
        source.GetTransform().SetPosition({float(i), 0, 0});
        Frame();
    }
    ASSERT_GT(source.GetComponent<TrailRenderer>()->PointCount(), 1);
    SceneObject& copy = Instantiate(source);
    EXPECT_EQ(copy.GetComponent<TrailRenderer>()->PointCount(), 0);
}
