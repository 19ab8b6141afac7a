// Sound and vibration under the settings switches: the music player, the one-shot base and its
// content record, the listener switch, and the haptic base with the attack's taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "game/units/SoldierAttack.h"
#include "game/world/AttackHaptic.h"
#include "game/world/AudioPlayer.h"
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
    // Declares the base and the field to the scene loader, so that "_sound" in the JSON reaches
    // the private member.
    static void Reflect(engine::TypeBuilder<TestSound>& t) {
        t.Base<game::BaseAudio>();
        t.Field("_sound", &TestSound::_sound);
    }
    // Hands the sound to the base, which decides from the audio switch whether anything plays.
    void PlaySound() { Play(_sound); }
    const SoundSettings& Sound() const { return _sound; }

private:
    SoundSettings _sound;
};

// The same for vibration: a haptic component with nothing of its own but a way to ask the base for
// a tap.
class TestTap : public game::BaseHaptics {
public:
    static void Reflect(engine::TypeBuilder<TestTap>& t) { t.Base<game::BaseHaptics>(); }
    void Tap() { Vibrate(); }
};

class Sounds : public SoundFixture {
protected:
    // Both test components are registered before any scene is loaded, since the JSON names them by
    // type.
    Sounds() {
        Registry.RegisterComponent<TestSound>();
        Registry.RegisterComponent<TestTap>();
    }
    // A speaker whose one sound is `sound` (the JSON of its SoundSettings).
    TestSound&
    Speaker(const std::string& sound = R"({"_clip": "TokenPickup", "_mixer": {"asset": "audio/GameMixer"},
        "_mixerGroup": "Sfx"})",
            const std::string& name = "Speaker") {
        // The source comes first and the sound component second, which is why the error paths
        // expected below read components[1]. The source is referred to by the object's name, so
        // each speaker in a scene needs a name of its own.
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
    // Compared by address: both groups hang directly under the mixer's own master group, not under
    // each other.
    EXPECT_EQ(mixer.FindGroup("Music")->Parent(), &mixer.Master());
    EXPECT_EQ(mixer.FindGroup("Sfx")->Parent(), &mixer.Master());
}

TEST_F(Sounds, SoundSettingsReadAClipNameAndAMixerGroup) {
    const SoundSettings& s = Speaker().Sound();
    ASSERT_NE(s.Clip(), nullptr);
    EXPECT_EQ(s.Clip()->Name(), "TokenPickup");
    // The sound must hold the very group object of the shared mixer, or a volume set on that group
    // would not reach it.
    EXPECT_EQ(s.MixerGroup(), &Group("Sfx"));
    EXPECT_TRUE(Errors.empty());
}

// A sound that names what does not exist loads silent (or to the master output) and says where.
TEST_F(Sounds, ABrokenSoundIsNamedByFileAndPath) {
    // Named is the text the error must contain, or null where no error is expected.
    struct Case {
        const char* Json;
        bool HasClip, HasGroup;
        const char* Named;
    };
    // A missing clip leaves the group intact and a missing group leaves the clip, so one wrong
    // name does not cost the other. A group given without a mixer is an error, while giving
    // neither is accepted quietly.
    const Case cases[] = {
        {R"({"_clip": "NoSuchClip", "_mixer": {"asset": "audio/GameMixer"}, "_mixerGroup": "Sfx"})", false,
         true, "objects[0].components[1]._sound._clip: no audio clip 'NoSuchClip'"},
        {R"({"_clip": "TokenPickup", "_mixer": {"asset": "audio/GameMixer"}, "_mixerGroup": "Voices"})", true,
         false, "objects[0].components[1]._sound._mixerGroup: 'Voices' is not a group of mixer 'GameMixer'"},
        {R"({"_clip": "TokenPickup", "_mixerGroup": "Sfx"})", true, false,
         "'Sfx' is not a group of mixer '(none)'"},
        {R"({"_clip": "TokenPickup"})", true, false, nullptr},
    };
    // Numbers the speakers, because all the cases load into one scene and Find looks them up by
    // name.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        // Cleared before the load, so the last error read below belongs to this case.
        Errors.clear();
        const SoundSettings& s = Speaker(c.Json, "Speaker" + std::to_string(n++)).Sound();
        EXPECT_EQ(s.Clip() != nullptr, c.HasClip);
        EXPECT_EQ(s.MixerGroup() != nullptr, c.HasGroup);
        if (!c.Named) {
            EXPECT_TRUE(Errors.empty());
            continue;
        }
        ASSERT_FALSE(Errors.empty());
        EXPECT_NE(Errors.back().find(".json: objects[0].components[1]._sound."), std::string::npos)
            << Errors.back();
        EXPECT_NE(Errors.back().find(c.Named), std::string::npos) << Errors.back();
    }
}

TEST_F(Sounds, ASoundComponentWithoutASourceDoesNotLoad) {
    // Unlike a wrong clip or group name, a missing source fails the load, and the failure gives
    // the path of the field.
    EXPECT_EQ(LoadFailure(R"({"objects": [{"name": "Speaker", "components": [{"type": "TestSound"}]}]})"),
              "objects[0].components[0]._audioSource");
}

TEST_F(Sounds, AOneShotPlaysOnItsGroupOverWhatIsPlaying) {
    Settings.EnableAudio();
    TestSound& speaker = Speaker();
    speaker.PlaySound();
    EXPECT_EQ(speaker.AudioSource()->OutputGroup(), &Group("Sfx"));
    // Mixes a hundredth of a second, so the first sound is under way but not over when the second
    // begins.
    Left(480);
    speaker.PlaySound();
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 2u) << "the second overlaps the first";
    Group("Sfx").SetVolumeDb(engine::AudioMixerGroup::MinVolumeDb);
    // Brings the voices that are already playing up to date with the group's new volume before the
    // next samples are mixed.
    speaker.AudioSource()->SyncVoices();
    for (float x : Left(480))
        ASSERT_EQ(x, 0.0f) << "the group's volume applies";
}

TEST_F(Sounds, AOneShotAskedForWhileAudioIsOffIsDroppedNotDelayed) {
    // Switched off before the request, so the sound is refused at the moment it is asked for.
    Settings.DisableAudio();
    TestSound& speaker = Speaker();
    speaker.PlaySound();
    EXPECT_FALSE(speaker.AudioSource()->IsPlaying());
    Settings.EnableAudio();
    // Gives a request that had been put off time to start; the source staying silent shows that it
    // was dropped.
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
    // A tap goes out as a selection, never as the success kind of vibration.
    EXPECT_EQ(Haptics::SuccessCount(), 0u);
}

// The background music as the scene has it: a looped source on the Music group and its player.
class Music : public SoundFixture {
protected:
    // The parameter sets only the player's own _isLooped, which decides whether it follows the
    // audio switch. The source loops either way, so its sound does not run out in the middle of a
    // test.
    game::AudioPlayer& Player(bool looped = true, const std::string& name = "BackgroundMusic") {
        Load(R"({"objects": [{"name": ")" + name + R"(", "components": [
            {"type": "SoundSource", "Clip": "MusicLoop", "Mixer": {"asset": "audio/GameMixer"}, "OutputGroup": "Music",
             "Loop": true, "PlayOnAwake": false},
            {"type": "AudioPlayer", "_audio": {"ref": ")" +
             name + R"(", "component": "SoundSource"},
             "_isLooped": )" +
             (looped ? "true" : "false") + "}]}]}");
        return *scene.Find(name)->GetComponent<game::AudioPlayer>();
    }
    engine::SoundSource& Source(const std::string& name = "BackgroundMusic") {
        return *scene.Find(name)->GetComponent<engine::SoundSource>();
    }
    // Lets the music play on for a tenth of a second.
    void Listen() { Left(4800); }
    // Returns the peak of the left channel over the given samples. Asking for them also moves
    // playback on, so it is not a mere reading.
    float Loudest(int frames = 4800) {
        float loudest = 0;
        for (float x : Left(frames))
            loudest = std::max(loudest, std::fabs(x));
        return loudest;
    }
};

TEST_F(Music, StartedWhileAudioIsOffItWaitsSilentlyForTheSwitch) {
    Settings.DisableAudio();
    game::AudioPlayer& music = Player();
    // Asked for while audio is off, the music is remembered as wanted but the source is not
    // started.
    music.Play();
    EXPECT_FALSE(Source().IsPlaying());
    Settings.EnableAudio();
    EXPECT_TRUE(Source().IsPlaying()) << "switching audio on starts it";
    EXPECT_FLOAT_EQ(Source().Time(), 0) << "from the beginning";
    // Moves the music off its beginning; otherwise a time of 0 after the next switch would not
    // show that it started over.
    Listen();
    Settings.DisableAudio();
    EXPECT_FALSE(Source().IsPlaying()) << "switching it off stops it";
    Settings.EnableAudio();
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().Time(), 0) << "and on again starts over, since off stopped it";
}

TEST_F(Music, PauseThenPlayStartsOverAndAPausedPlayerStaysOffThroughSwitching) {
    Settings.EnableAudio();
    game::AudioPlayer& music = Player();
    music.Play();
    Listen();
    EXPECT_GT(Source().Time(), 0.05f);
    // Pausing also withdraws the wish to play, so the off and on that follow must not bring the
    // music back.
    music.Pause();
    EXPECT_FALSE(Source().IsPlaying());
    Settings.DisableAudio();
    Settings.EnableAudio();
    EXPECT_FALSE(Source().IsPlaying()) << "its owner does not want it";
    music.Play();
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().Time(), 0);
}

// A change that leaves audio on, such as the vibration switch or the second of the two changes
// loading the settings raises, leaves the music where it is.
TEST_F(Music, AChangeThatLeavesAudioOnDoesNotRestartIt) {
    Settings.EnableAudio();
    game::AudioPlayer& music = Player();
    music.Play();
    Listen();
    // No samples are mixed between this reading and the last check, so the time must come out
    // unchanged; a restart would show as 0.
    const float at = Source().Time();
    Settings.DisableVibration();
    Settings.EnableVibration();
    // Both stored values are on, so loading them raises changes without audio being off at any
    // moment.
    SettingsStorage->SettingsData().IsUseAudio = 1;
    SettingsStorage->SettingsData().IsUseVibration = 1;
    Settings.Load();
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().Time(), at);
}

TEST_F(Music, ADisabledPlayerNoLongerFollowsTheSwitch) {
    Settings.EnableAudio();
    game::AudioPlayer& music = Player();
    music.Play();
    // Disabling the component ends its listening but leaves its source alone, so the music plays
    // on even when audio is then switched off.
    music.SetEnabled(false);
    EXPECT_TRUE(Source().IsPlaying()) << "disabling it does not stop the source";
    Settings.DisableAudio();
    EXPECT_TRUE(Source().IsPlaying()) << "it listens no more";
    music.SetEnabled(true);
    // Audio was switched off while the player was not listening, so it goes on first to make the
    // following off a real change.
    Settings.EnableAudio();
    Settings.DisableAudio();
    EXPECT_FALSE(Source().IsPlaying()) << "enabled again, it follows again";
}

// The rocket's and the blast's players start with their objects.
TEST_F(Music, APlayerThatPlaysOnEnableStartsWhenItsObjectComesOn) {
    Settings.EnableAudio();
    // The object is loaded inactive, so the player has not been enabled yet and nothing may play
    // before SetActive.
    Load(R"({"objects": [{"name": "Rocket", "active": false, "components": [
        {"type": "SoundSource", "Clip": "Rocket", "PlayOnAwake": false},
        {"type": "AudioPlayer", "_audio": {"ref": "Rocket", "component": "SoundSource"}, "_playOnEnable": true}]}]})");
    EXPECT_FALSE(Source("Rocket").IsPlaying());
    scene.Find("Rocket")->SetActive(true);
    EXPECT_TRUE(Source("Rocket").IsPlaying());
}

TEST_F(Music, APlayerThatIsNotLoopedIgnoresLaterSwitching) {
    Settings.EnableAudio();
    game::AudioPlayer& blast = Player(false);
    blast.Play();
    // A player that is not looped leaves a playing source running when audio goes off.
    Settings.DisableAudio();
    EXPECT_TRUE(Source().IsPlaying()) << "the listener silences it, not the player";
    blast.Pause();
    Settings.DisableAudio();
    // The request comes while audio is off and is not kept, unlike that of a looped player, so
    // switching audio on starts nothing.
    blast.Play();
    Settings.EnableAudio();
    EXPECT_FALSE(Source().IsPlaying()) << "asked while audio was off, it stays silent";
}

TEST_F(Music, APlayerWithoutASourceDoesNothing) {
    Load(R"({"objects": [{"name": "Empty", "components": [{"type": "AudioPlayer", "_isLooped": true}]}]})");
    // With no "_audio" given the load still succeeds, and play, pause and both switch changes have
    // to pass without a source to act on.
    game::AudioPlayer& empty = *scene.Find("Empty")->GetComponent<game::AudioPlayer>();
    Settings.EnableAudio();
    empty.Play();
    Settings.DisableAudio();
    Settings.EnableAudio();
    empty.Pause();
    Settings.DisableAudio();
    EXPECT_EQ(engine::AudioEngine::Instance().ActiveVoices(), 0u);
}

TEST_F(Music, TheListenerFollowsTheAudioSwitchWithinAFrame) {
    // Left active, the fixture's own listener would go on hearing the music when the camera's is
    // silenced.
    listenerObject->SetActive(false); // the scene's ears are the master listener's
    Load(
        R"({"objects": [{"name": "Camera", "components": [{"type": "AudioListener"}, {"type": "MasterListener"}]}]})");
    Settings.EnableAudio();
    Player(false).Play(); // not looped: it plays on underneath whatever the switch does
    // The listener takes up the switch during a frame, so one is run after each change before the
    // samples are measured.
    Frame();
    EXPECT_GT(Loudest(), 0.01f);
    Settings.DisableAudio();
    Frame();
    EXPECT_TRUE(Source().IsPlaying());
    // Exactly zero although the source is still playing, which shows that the silence comes from
    // the listener and not from the player.
    EXPECT_EQ(Loudest(), 0.0f) << "nothing is heard";
    Settings.EnableAudio();
    Frame();
    EXPECT_GT(Loudest(), 0.01f);
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(Music, AMasterListenerWithNoListenerWarnsOnceAndDoesNothing) {
    Load(R"({"objects": [{"name": "Deaf", "components": [{"type": "MasterListener"}]}]})");
    Settings.DisableAudio();
    // Three frames with audio off give the component several chances to complain, yet one warning
    // is all that may appear.
    Frames(3);
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_NE(Warnings[0].find("MasterListener on 'Deaf'"), std::string::npos) << Warnings[0];
    EXPECT_TRUE(listener->IsEnabled()) << "the scene's other listener is not its business";
}

class Taps : public SoundFixture {
protected:
    // The haptic listens to the attack on its own object. Tests raise Fired themselves, so no
    // target or real shot is needed.
    game::SoldierAttack& Attack() {
        Load(R"({"objects": [{"name": "Commander", "components": [{"type": "SoldierAttack"},
            {"type": "AttackHaptic", "_attack": {"ref": "Commander", "component": "SoldierAttack"}}]}]})");
        return *scene.Find("Commander")->GetComponent<game::SoldierAttack>();
    }
};

TEST_F(Taps, EveryShotTapsOnceWhileVibrationIsOnAndEnabled) {
    game::SoldierAttack& attack = Attack();
    Settings.EnableVibration();
    for (int i = 0; i < 3; ++i)
        attack.Fired.Raise();
    // The count runs on through the whole test, so a step that must not tap is shown by the number
    // staying the same.
    EXPECT_EQ(Haptics::SelectionCount(), 3u);
    Settings.DisableVibration();
    attack.Fired.Raise();
    EXPECT_EQ(Haptics::SelectionCount(), 3u) << "the plugin's switch is off";
    Settings.EnableVibration();
    engine::SceneObject& commander = attack.GetSceneObject();
    // Vibration is on again here, so only the disabled component can be what holds the tap back.
    commander.GetComponent<game::AttackHaptic>()->SetEnabled(false);
    attack.Fired.Raise();
    EXPECT_EQ(Haptics::SelectionCount(), 3u) << "a disabled haptic listens no more";
    commander.GetComponent<game::AttackHaptic>()->SetEnabled(true);
    attack.Fired.Raise();
    // Rising by one and not two shows that enabling it again left a single subscription to Fired.
    EXPECT_EQ(Haptics::SelectionCount(), 4u) << "and once again after it is enabled";
}

} // namespace
