// The stack's sounds and taps with the real settings switches, the silent audio backend and the
// game's mixer, on a stack built from content: silence for the first 5 s, the pick-up pitch
// rising while tokens keep coming and falling back after a pause, one tap and one sound per
// spend, and the mixer parameters written even while audio is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/loop/Time.h"
#include "engine/platform/Haptics.h"
#include "game/economy/StackAudio.h"
#include "game/economy/TokensObjectPool.h"
#include "game/economy/TokensStack.h"
#include "tests/game/SoundFixture.h"
#include "tests/support/TestContent.h"

namespace {
using engine::platform::Haptics;

// Each test starts with a fresh scene, zeroed haptics counts and both switches on, so a missing
// tap or sound comes from the stack's own rules or from a switch the test turned off itself.
class StackFeedback : public soundtest::SoundFixture {
protected:
    StackFeedback() {
        Settings.EnableAudio();
        Settings.EnableVibration();
        // PickUp reaches the token pool through a static accessor, so the pool object has to be in
        // the scene before the first pick-up. The sound source and the particle system have
        // PlayOnAwake off, so whatever Sounding() reports was started by the stack.
        Load(R"({"objects": [
         {"name": "Pools", "components": [{"type": "TokensObjectPool",
                                           "_objects": [{"asset": "pools/tokens/Silver"}]}]},
         {"name": "Commander", "components": [
          {"type": "TokensStack", "_stackContainer": {"ref": "Commander/Back"},
           "_spendVFX": {"ref": "Commander/Back", "component": "ParticleSystem"}},
          {"type": "SoundSource", "PlayOnAwake": false},
          {"type": "StackAudio", "_audioSource": {"ref": "Commander", "component": "SoundSource"},
           "_addToStackSound": {"_clip": "TokenPickup", "_mixer": {"asset": "audio/GameMixer"},
                                "_mixerGroup": "StackAdd"},
           "_removeFromStackSound": {"_clip": "TokenSpend", "_mixer": {"asset": "audio/GameMixer"},
                                     "_mixerGroup": "StackRemove"}},
          {"type": "StackHaptics", "_stack": {"ref": "Commander", "component": "TokensStack"},
           "_stackAudio": {"ref": "Commander", "component": "StackAudio"}}],
          "children": [{"name": "Back", "components": [{"type": "ParticleSystem",
                                                        "Settings": {"PlayOnAwake": false}}]}]}
        ]})");
        stack = scene.Find("Commander")->GetComponent<game::TokensStack>();
        source = scene.Find("Commander")->GetComponent<engine::SoundSource>();
        Frames(1); // the start steps
    }
    // Mimics a landing token: it is drawn from the pool, marked as taken and then put on the
    // stack, with no frame run in between. Several calls in a row therefore happen at the same
    // game time.
    void PickUp() {
        game::Token& token = game::TokensObjectPool::Container()->GetToken(game::TokenType::Silver);
        token.Take();
        stack->Add(&token, false);
    }
    // Frames for `seconds` of game time.
    void Wait(double seconds) {
        // The tiny margin absorbs rounding in the summed frame times; without it, a wait that is a
        // whole number of frames could run one frame too many.
        const double until = engine::Time::GameTime() + seconds - 1e-9;
        while (engine::Time::GameTime() < until)
            Frame();
    }
    // A parameter the mixer does not expose fails the expectation with its name and comes back as
    // -1, outside the pitches checked here.
    float Parameter(const char* name) {
        float value = -1;
        EXPECT_TRUE(Mixer().GetFloat(name, value)) << name;
        return value;
    }
    bool Sounding() { return source->IsPlaying(); }

    game::TokensStack* stack = nullptr;
    engine::SoundSource* source = nullptr;
};

TEST_F(StackFeedback, TokensLandingInTheFirstFiveSecondsAreNeitherFeltNorHeard) {
    const double start = engine::Time::GameTime();
    // The last pick-up in the loop starts before 4.9 s, inside the silence. The loop ends at about
    // 4.9 to 5 s, and the 0.2 s wait below then carries the clock past the 5 s mark.
    while (engine::Time::GameTime() - start < 4.9) {
        PickUp();
        Wait(0.1);
    }
    EXPECT_EQ(Haptics::SelectionCount(), 0u);
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 0u);
    Wait(0.2);
    PickUp();
    EXPECT_EQ(Haptics::SelectionCount(), 1u);
    EXPECT_TRUE(Sounding());
    // Comparing addresses works because the scene's sounds and the test get the same mixer object
    // from one content store.
    EXPECT_EQ(source->OutputGroup(), &Group("StackAdd"));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(StackFeedback, ThePickUpPitchRisesWhileTokensKeepComingAndStartsOverAfterAPause) {
    Wait(5.1);
    std::vector<float> pitches;
    // Ten steps of 0.05 lead from 1.0 to the 1.5 cap, so fourteen pick-ups leave a few to show
    // that the pitch stays there. The 0.5 s between them is well under the 2 s pause that starts
    // the pitch over.
    for (int i = 0; i < 14; ++i) {
        PickUp();
        pitches.push_back(Parameter(game::StackAudio::AddToStackPitch));
        Wait(0.5);
    }
    EXPECT_FLOAT_EQ(pitches[0], 1.0f) << "the scene's first pick-up";
    for (size_t i = 1; i < pitches.size(); ++i) {
        SCOPED_TRACE(i);
        // A previous pitch within 0.001 below 1.5 is deliberately left to neither branch: float
        // sums may land just under the cap, and then one more step is allowed, ending just short
        // of 1.55.
        if (pitches[i - 1] < 1.5f - 1e-3f) {
            EXPECT_NEAR(pitches[i], pitches[i - 1] + 0.05f, 1e-4f);
        } else if (pitches[i - 1] >= 1.5f) {
            EXPECT_EQ(pitches[i], pitches[i - 1]) << "it stops rising once it has reached the cap";
        }
    }
    EXPECT_GE(pitches.back(), 1.5f - 1e-4f);
    EXPECT_LT(pitches.back(), 1.55f) << "the last step passes the cap by less than a step";
    EXPECT_NEAR(Group("StackAdd").Pitch(), pitches.back(), 1e-5f)
        << "the exposed parameter is the group's pitch";

    // With the loop's last 0.5 s the gap is about 2.6 s, beyond the 2 s limit. The restart gives
    // 1.05, unlike the 1.0 of the scene's first pick-up.
    Wait(2.1);
    PickUp();
    EXPECT_NEAR(Parameter(game::StackAudio::AddToStackPitch), 1.05f, 1e-5f)
        << "after a pause, a step above 1";
    Wait(1.5);
    PickUp();
    EXPECT_NEAR(Parameter(game::StackAudio::AddToStackPitch), 1.1f, 1e-5f) << "within 2 s it rises again";
}

TEST_F(StackFeedback, ASpendOfFiftyIsOneTapAndOneSoundAtARandomPitch) {
    // All fifty land during the opening silence, so they leave no voice playing that would blur
    // the count after the spend.
    for (int i = 0; i < 50; ++i)
        PickUp();
    Wait(5.1);
    const size_t taps = Haptics::SelectionCount();
    stack->Spend(50);
    EXPECT_EQ(Haptics::SelectionCount(), taps + 1);
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 1u);
    EXPECT_EQ(source->OutputGroup(), &Group("StackRemove"));
    // The pitch is random, so the test can hold it to a range but not to a value.
    const float pitch = Parameter(game::StackAudio::RemoveFromStackPitch);
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.06f);
}

TEST_F(StackFeedback, WithAudioOffTheTapsStillComeAndTheParametersAreStillWritten) {
    Wait(5.1);
    Settings.DisableAudio();
    // The first pick-up writes 1.0 and the second 1.05, so the rise goes on although nothing is
    // heard.
    PickUp();
    PickUp();
    EXPECT_EQ(Haptics::SelectionCount(), 2u);
    EXPECT_NEAR(Parameter(game::StackAudio::AddToStackPitch), 1.05f, 1e-5f);
    // 0.5 lies outside the range a spend picks from, so any write by the spend is sure to change
    // it.
    Mixer().SetFloat(game::StackAudio::RemoveFromStackPitch, 0.5f);
    stack->Spend(1);
    EXPECT_EQ(Haptics::SelectionCount(), 3u);
    EXPECT_NE(Parameter(game::StackAudio::RemoveFromStackPitch), 0.5f);
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 0u);
}

TEST(StackSounds, AMixerThatDoesNotExposeTheParameterIsRefusedWhenContentLoads) {
    auto& content = testing_support::TestContent::Shared();
    // The mixer has the group the sound asks for but exposes no parameters, so the missing
    // parameter is what gets reported, with the JSON path of the sound that needs it.
    const std::string mixer = content.AssetJson(R"({"type": "AudioMixer", "Groups": [{"Name": "Sfx"}]})");
    try {
        content.InstantiateJson(R"({"name": "Speaker", "components": [
         {"type": "SoundSource", "PlayOnAwake": false},
         {"type": "StackAudio", "_audioSource": {"ref": ".", "component": "SoundSource"},
          "_addToStackSound": {"_clip": "TokenPickup", "_mixer": {"asset": ")" +
                                mixer + R"("}, "_mixerGroup": "Sfx"}}]})");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.JsonPath(), "components[1]._addToStackSound");
        EXPECT_NE(std::string(e.what()).find("AddToStackPitch"), std::string::npos) << e.what();
    }
}

} // namespace
