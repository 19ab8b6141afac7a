/*
 * Checks how mixer groups, exposed parameters and source volume combine into the samples that come
 * out. The AudioMixer tests work on the group tree alone, while the MixerTest ones play known
 * clips through the fixture's hand-driven engine and compare the rendered left channel. Changes
 * made to a mixer during playback are followed by Frame() before the next render, because that is
 * when they reach the voices.
 */
#include <cmath>

#include "engine/core/Errors.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

// Parents are added before children and groups before the parameters that use them, since an
// unknown group name throws. Stack sits under Sfx; the other two groups hang directly under
// Master.
std::unique_ptr<AudioMixer> MakeMixer() {
    auto owned = std::make_unique<AudioMixer>("Mixer");
    AudioMixer& m = *owned;
    m.AddGroup("Music");
    m.AddGroup("Sfx");
    m.AddGroup("Stack", "Sfx");
    m.ExposeParameter("MusicVolume", "Music", MixerParameterTarget::Volume);
    m.ExposeParameter("SfxVolume", "Sfx", MixerParameterTarget::Volume);
    m.ExposeParameter("AddToStackPitch", "Stack", MixerParameterTarget::Pitch);
    return owned;
}

class MixerTest : public test::AudioFixture {};

} // namespace

TEST(AudioMixerGroup, DecibelsToGain) {
    struct Row {
        float Db, Gain;
    };
    // Gain is 10^(dB/20), so -20 dB gives 0.1 and 6.0206 dB gives 2. From -80 dB down the result
    // is expected to be 0 within the tolerance.
    const Row rows[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {6.0206f, 2}, {-80, 0}, {-200, 0}};
    for (const Row& r : rows)
        EXPECT_NEAR(AudioMixerGroup::DbToGain(r.Db), r.Gain, 1e-4f) << r.Db;
}

TEST(AudioMixer, GroupsFormATreeUnderMaster) {
    auto owned = MakeMixer();
    AudioMixer& m = *owned;
    AudioMixerGroup* stack = m.FindGroup("Stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->Parent(), m.FindGroup("Sfx"));
    EXPECT_EQ(stack->Parent()->Parent(), &m.Master());
    EXPECT_EQ(&stack->Mixer(), &m);
    m.Master().SetVolumeDb(-6.0206f);
    m.FindGroup("Sfx")->SetVolumeDb(-6.0206f);
    // Gains multiply up the tree: Stack 1, Sfx 0.5 and Master 0.5 make 0.25.
    EXPECT_NEAR(stack->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_THROW(m.AddGroup("Sfx"), ArgumentError);
    EXPECT_THROW(m.AddGroup("Voice", "Nope"), ArgumentError);
    EXPECT_THROW(m.ExposeParameter("X", "Nope", MixerParameterTarget::Pitch), ArgumentError);
}

TEST(AudioMixer, ExposedParametersByName) {
    auto owned = MakeMixer();
    AudioMixer& m = *owned;
    float v = 0;
    EXPECT_TRUE(m.SetFloat("AddToStackPitch", 1.05f));
    EXPECT_TRUE(m.GetFloat("AddToStackPitch", v));
    EXPECT_FLOAT_EQ(v, 1.05f);
    EXPECT_FLOAT_EQ(m.FindGroup("Stack")->Pitch(), 1.05f);
    EXPECT_TRUE(m.SetFloat("MusicVolume", -200)); // clamped to the floor
    EXPECT_TRUE(m.GetFloat("MusicVolume", v));
    EXPECT_FLOAT_EQ(v, -80);
    EXPECT_TRUE(m.ClearFloat("AddToStackPitch"));
    EXPECT_FLOAT_EQ(m.FindGroup("Stack")->Pitch(), 1.0f);
    // Unknown parameter names are answered with false, unlike the unknown group names above, which
    // throw.
    EXPECT_FALSE(m.SetFloat("NoSuchParameter", 1));
    EXPECT_FALSE(m.GetFloat("NoSuchParameter", v));
}

TEST_F(MixerTest, ExposedVolumeScalesMixedSamples) {
    auto owned = MakeMixer();
    AudioMixer& m = *owned;
    SoundSource& s = Source(&Constant(0.8f, 48000), m.FindGroup("Stack"));
    s.SetLoop(true);
    s.Play();
    for (float x : Left(64))
        ASSERT_FLOAT_EQ(x, 0.8f);
    ASSERT_TRUE(m.SetFloat("SfxVolume", -6.0206f));
    Frame(); // the audio system pushes mixer values once per frame
    for (float x : Left(64))
        ASSERT_NEAR(x, 0.4f, 1e-5f);
    // The source's own volume needs no Frame() to be heard: 0.8 x 0.5 x 0.5 = 0.2 in the very next
    // render.
    s.SetVolume(0.5f);
    for (float x : Left(64))
        ASSERT_NEAR(x, 0.2f, 1e-5f);
}

TEST_F(MixerTest, ExposedPitchChangesPlaybackRate) {
    auto owned = MakeMixer();
    AudioMixer& m = *owned;
    SoundSource& s = Source(&Ramp(1000), m.FindGroup("Stack"));
    ASSERT_TRUE(m.SetFloat("AddToStackPitch", 2));
    s.Play();
    const std::vector<float> out = Left(8);
    // At pitch 2, output frame i reads clip frame 2i, so i = 3 gives 6/1000.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(out[size_t(i)], float(2 * i) / 1000.0f, 1e-6f) << i;
    ASSERT_TRUE(m.SetFloat("AddToStackPitch", 0.5f));
    Frame();
    // Measured, not computed, so the check depends only on the slope: at pitch 0.5 each frame
    // rises by 0.0005.
    const float start = Left(1)[0];
    const std::vector<float> slow = Left(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(slow[size_t(i)] - start, 0.5f * float(i + 1) / 1000.0f, 1e-6f) << i;
}

TEST_F(MixerTest, ClipsAtOtherRatesAreResampled) {
    // At half the output rate each clip frame covers two output frames, with the ones between
    // interpolated, such as 0.25 between 0 and 0.5.
    clips.push_back(AudioClip::FromSamples("Half", 24000, 1, {0, 0.5f, 1, 0.5f}));
    SoundSource& s = Source(clips.back().get());
    s.Play();
    const std::vector<float> out = Left(8);
    const float expected[] = {0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.5f};
    // The eighth frame falls at clip position 3.5, past the last sample, so its value is left
    // unchecked.
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(out[size_t(i)], expected[i], 1e-6f) << i;
    EXPECT_FALSE(s.IsPlaying());
}
