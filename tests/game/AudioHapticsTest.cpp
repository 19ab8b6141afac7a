// Sound and vibration under the settings switches: the one-shot base and its content record, the
// haptic base.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "game/world/BaseAudio.h"
#include "game/world/BaseHaptics.h"
#include "tests/game/SoundFixture.h"

namespace {
using namespace soundtest;
using engine::platform::Haptics;
using ZorvikGames::Settings::SoundSettings;

// The least a one-shot component is: one sound of its own, played on request.
class TestSound : public game::BaseAudio {
public:
    static void Reflect(engine::TypeBuilder<TestSound>& t) {
        t.Base<game::BaseAudio>();
        t.Field("_sound", &TestSound::_sound);
    }
    void PlaySound() { Play(_sound); }
    const SoundSettings& Sound() const { return _sound; }

private:
    SoundSettings _sound;
};

class TestTap : public game::BaseHaptics {
public:
    static void Reflect(engine::TypeBuilder<TestTap>& t) { t.Base<game::BaseHaptics>(); }
    void Tap() { Vibrate(); }
};

class Sounds : public SoundFixture {
protected:
    Sounds() {
        Registry.RegisterComponent<TestSound>();
        Registry.RegisterComponent<TestTap>();
    }
    // A speaker whose one sound is `sound` (the JSON of its SoundSettings).
    TestSound&
    Speaker(const std::string& sound = R"({"_clip": "TokenPickup", "_mixer": {"asset": "audio/GameMixer"},
        "_mixerGroup": "Sfx"})",
            const std::string& name = "Speaker") {
        Load(R"({"objects": [{"name": ")" + name + R"(", "components": [
            {"type": "SoundSource", "PlayOnAwake": false},
            {"type": "TestSound", "_audioSource": {"ref": ")" +
             name + R"(", "component": "SoundSource"}, "_sound": )" + sound + "}]}]}");
        return *scene.Find(name)->GetComponent<TestSound>();
    }
};

TEST_F(Sounds, TheGameMixerHasMusicAndSfxUnderMaster) {
    engine::AudioMixer& mixer = Mixer();
    ASSERT_NE(mixer.FindGroup("Music"), nullptr);
    ASSERT_NE(mixer.FindGroup("Sfx"), nullptr);
    EXPECT_EQ(mixer.FindGroup("Music")->Parent(), &mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Sfx")->Parent(), &mixer.Master());
}

TEST_F(Sounds, SoundSettingsReadAClipNameAndAMixerGroup) {
    const SoundSettings& s = Speaker().Sound();
    ASSERT_NE(s.Clip(), nullptr);
    EXPECT_EQ(s.Clip()->Name(), "TokenPickup");
    EXPECT_EQ(s.MixerGroup(), &Group("Sfx"));
    EXPECT_TRUE(Errors.empty());
}

// A sound that names what does not exist loads silent (or to the master output) and says where.
TEST_F(Sounds, ABrokenSoundIsNamedByFileAndPath) {
    struct Case {
        const char* Json;
        bool HasClip, HasGroup;
        const char* Named;
    };
    const Case cases[] = {
        {R"({"_clip": "NoSuchClip", "_mixer": {"asset": "audio/GameMixer"}, "_mixerGroup": "Sfx"})", false,
         true, "objects[0].components[1]._sound._clip: no audio clip 'NoSuchClip'"},
        {R"({"_clip": "TokenPickup", "_mixer": {"asset": "audio/GameMixer"}, "_mixerGroup": "Voices"})", true,
         false, "objects[0].components[1]._sound._mixerGroup: 'Voices' is not a group of mixer 'GameMixer'"},
        {R"({"_clip": "TokenPickup", "_mixerGroup": "Sfx"})", true, false,
         "'Sfx' is not a group of mixer '(none)'"},
        {R"({"_clip": "TokenPickup"})", true, false, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        Errors.clear();
        const SoundSettings& s = Speaker(c.Json, "Speaker" + std::to_string(n++)).Sound();
        EXPECT_EQ(s.Clip() != nullptr, c.HasClip);
        EXPECT_EQ(s.MixerGroup() != nullptr, c.HasGroup);
        if (!c.Named) {
            EXPECT_TRUE(Errors.empty());
            continue;
        }
        ASSERT_FALSE(Errors.empty());
        EXPECT_NE(Errors.back().find("Test.json: "), std::string::npos) << Errors.back();
        EXPECT_NE(Errors.back().find(c.Named), std::string::npos) << Errors.back();
    }
}

TEST_F(Sounds, ASoundComponentWithoutASourceDoesNotLoad) {
    try {
        Load(R"({"objects": [{"name": "Speaker", "components": [{"type": "TestSound"}]}]})");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.JsonPath(), "objects[0].components[0]._audioSource");
    }
}

TEST_F(Sounds, AOneShotPlaysOnItsGroupOverWhatIsPlaying) {
    Settings.EnableAudio();
    TestSound& speaker = Speaker();
    speaker.PlaySound();
    EXPECT_EQ(speaker.AudioSource()->OutputGroup(), &Group("Sfx"));
    Left(480);
    speaker.PlaySound();
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 2u) << "the second overlaps the first";
    Group("Sfx").SetVolumeDb(engine::AudioMixerGroup::MinVolumeDb);
    speaker.AudioSource()->SyncVoices();
    for (float x : Left(480))
        ASSERT_EQ(x, 0.0f) << "the group's volume applies";
}

TEST_F(Sounds, AOneShotAskedForWhileAudioIsOffIsDroppedNotDelayed) {
    Settings.DisableAudio();
    TestSound& speaker = Speaker();
    speaker.PlaySound();
    EXPECT_FALSE(speaker.AudioSource()->IsPlaying());
    Settings.EnableAudio();
    Frames(3);
    EXPECT_FALSE(speaker.AudioSource()->IsPlaying());
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 0u);
}

TEST_F(Sounds, ATapIsFeltOnlyWithVibrationOn) {
    Load(R"({"objects": [{"name": "Pad", "components": [{"type": "TestTap"}]}]})");
    TestTap& tap = *scene.Find("Pad")->GetComponent<TestTap>();
    Settings.EnableVibration();
    tap.Tap();
    tap.Tap();
    EXPECT_EQ(Haptics::SelectionCount(), 2u);
    Settings.DisableVibration();
    tap.Tap();
    EXPECT_EQ(Haptics::SelectionCount(), 2u);
    EXPECT_EQ(Haptics::SuccessCount(), 0u);
}

} // namespace
