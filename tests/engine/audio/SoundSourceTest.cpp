/*
 * Checks the playback rules of SoundSource by rendering known clips by hand and reading the
 * samples. Ramp clips show the play position, since each sample's value tells which frame was
 * read, while constant clips show how voices add up and when they end. Each Left() call moves
 * playback on by the frames it renders, so the order and size of those calls decide the expected
 * values.
 */
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {
class SoundSourceTest : public test::AudioFixture {};
} // namespace

TEST_F(SoundSourceTest, OneShotsOverlapAndSum) {
    AudioClip& a = Constant(0.25f, 100);
    AudioClip& b = Constant(0.125f, 50);
    // The source has no clip of its own; each one-shot brings the clip it plays.
    SoundSource& s = Source(nullptr);
    s.PlayOneShot(&a);
    s.PlayOneShot(&a);
    // The scale of 2 lifts this clip from 0.125 to 0.25, so the three voices sum to 0.75 until
    // frame 50.
    s.PlayOneShot(&b, 2);
    EXPECT_EQ(AudioEngine::Instance().ActiveVoices(), 3u);
    const std::vector<float> out = Left(120);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f + 0.25f);
    EXPECT_FLOAT_EQ(out[60], 0.5f); // the short one has ended
    EXPECT_FLOAT_EQ(out[110], 0.0f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SoundSourceTest, PlayRestartsFromTheStartAndKeepsOneShots) {
    AudioClip& ramp = Ramp(1000);
    SoundSource& s = Source(&ramp);
    s.Play();
    Left(500);
    s.PlayOneShot(&Constant(0.1f, 1000));
    s.Play();
    // The ramp is back at 0 and the one-shot adds 0.1; a ramp that had carried on from frame 500
    // would give 0.6.
    EXPECT_NEAR(Left(1)[0], 0.0f + 0.1f, 1e-6f);
    // The restart replaces the earlier ramp voice, leaving one ramp and one one-shot.
    EXPECT_EQ(AudioEngine::Instance().ActiveVoices(), 2u);
}

TEST_F(SoundSourceTest, PauseHoldsStopEnds) {
    SoundSource& s = Source(&Ramp(1000));
    s.Play();
    Left(100);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    for (float x : Left(10))
        EXPECT_EQ(x, 0.0f);
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    // 100 frames were heard before the pause and the ten silent ones do not count, so playback
    // resumes at 100/1000.
    EXPECT_NEAR(Left(1)[0], 0.1f, 1e-6f);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(AudioEngine::Instance().ActiveVoices(), 0u);
    s.Play();
    EXPECT_NEAR(Left(1)[0], 0.0f, 1e-6f);
}

TEST_F(SoundSourceTest, NonLoopingClipEndsLoopingOneWraps) {
    SoundSource& once = Source(&Constant(0.5f, 100));
    SoundSource& loop = Source(&Constant(0.25f, 100));
    loop.SetLoop(true);
    once.Play();
    loop.Play();
    const std::vector<float> out = Left(250);
    // Frame 99 is the last one both clips share, 0.5 + 0.25. From frame 100 only the looping
    // source is left.
    EXPECT_FLOAT_EQ(out[99], 0.75f);
    EXPECT_FLOAT_EQ(out[100], 0.25f);
    EXPECT_FLOAT_EQ(out[249], 0.25f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(SoundSourceTest, ListenerSwitchSilencesPlayingSourcesWhichGoOn) {
    SoundSource& s = Source(&Ramp(48000));
    s.SetLoop(true);
    s.Play();
    EXPECT_GT(Left(10)[9], 0.0f);
    listener->SetEnabled(false); // the audio setting switched off
    for (float x : Left(100))
        ASSERT_EQ(x, 0.0f);
    EXPECT_TRUE(s.IsPlaying()); // still playing underneath
    listener->SetEnabled(true);
    // 10 heard and 100 silenced frames put the ramp at frame 110. A switch that paused the source
    // would give 10/48000.
    EXPECT_NEAR(Left(1)[0], 110.0f / 48000.0f, 1e-6f);
    // With no listener at all in the scene, nothing is heard either.
    engine::Destroy(*listenerObject);
    // From here the fixture's listener pointers must not be used; its destructor touches only the
    // static listener settings.
    Frame();
    for (float x : Left(10))
        ASSERT_EQ(x, 0.0f);
}

TEST_F(SoundSourceTest, GlobalPauseFreezesEverything) {
    SoundSource& s = Source(&Ramp(1000));
    s.Play();
    Left(10);
    AudioListener::SetPause(true);
    for (float x : Left(50))
        ASSERT_EQ(x, 0.0f);
    AudioListener::SetPause(false);
    // Unlike the listener switch, the global pause holds the position: the next frame is 10, not
    // 60.
    EXPECT_NEAR(Left(1)[0], 10 / 1000.0f, 1e-6f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Left(1)[0], 0.5f * 11 / 1000.0f, 1e-6f);
}

TEST_F(SoundSourceTest, DeactivationStopsAndPlayOnAwakeReplays) {
    SoundSource& s = Source(&Constant(0.5f, 48000));
    // Source() turned this off. It has to be on for the reactivation below to start the sound
    // again without a Play() call.
    s.SetPlayOnAwake(true);
    s.Play();
    s.GetSceneObject().SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(AudioEngine::Instance().ActiveVoices(), 0u);
    s.Play(); // refused on an inactive object
    EXPECT_FALSE(s.IsPlaying());
    s.GetSceneObject().SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    engine::Destroy(s.GetSceneObject());
    Frame();
    EXPECT_EQ(AudioEngine::Instance().ActiveVoices(), 0u);
}

TEST_F(SoundSourceTest, SilentBackendAdvancesWithRealFrameTime) {
    // The fixture switches this off so that frames do not consume audio behind Left(); here the
    // frames themselves must move playback.
    AudioEngine::Instance().SetAutoAdvance(true);
    SoundSource& s = Source(&Constant(0.5f, 48000 / 4)); // 0.25 s
    s.Play();
    Frames(15); // 15/64 s
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 15 / 64.0f, 1e-3f);
    Time::SetTimeScale(0); // an ad holds game time; sound goes on
    // Two more frames make 17/64 s, about 0.266 s, which is past the clip's 0.25 s although game
    // time stands still.
    Frames(2);
    EXPECT_FALSE(s.IsPlaying());
    // The time scale is static, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}
