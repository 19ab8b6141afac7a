#pragma once
// SoundSource: plays clips on its object through an output mixer group (none: straight to the
// master output). One main clip played with Play (from its start, looping when Loop is set)
// plus any number of overlapping one-shots (PlayOneShot), which never loop and are not cut by a
// later Play or PlayOneShot.
//
// Rules:
// - Heard volume = Volume × (one-shot scale) × the group's gain chain; pitch = Pitch × the
//   group's pitch chain. Changes to the source apply at once; mixer parameter changes from the
//   next frame (the scene's audio system pushes them every frame).
// - Stop ends the main clip and every one-shot; Pause holds them all where they are, UnPause
//   resumes them. IsPlaying: the main clip or a one-shot is sounding (not paused, not ended).
// - Playing needs an active object and an enabled source (otherwise a warning, nothing plays).
//   Disabling the source or deactivating its object stops it; enabling it plays the clip again
//   when PlayOnAwake is set.
// Audio runs on real time: the game's time scale does not slow or stop it.
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class SoundSource : public Component {
public:
    SoundSource() = default;
    // A copy has the source's settings and plays nothing.
    SoundSource(const SoundSource& other);
    ~SoundSource() override;

    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip) { _clip = clip; }
    AudioMixerGroup* OutputGroup() const { return _output.Get(); }
    void SetOutputGroup(AudioMixerGroup* group);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume); // clamped to [0, 1]
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch); // clamped to [0, 3]
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    // Seconds into the main clip (0 when it is not playing).
    float Time() const;

    // Pushes volume, pitch and group values to the voices (the audio system calls it per frame).
    void SyncVoices();

    // Content fields: "Clip" (a clip name under content/audio, no extension), "Mixer"
    // ({"asset": ...}) and "OutputGroup" (a group name of that mixer), "Loop", "Volume", "Pitch",
    // "PlayOnAwake". A clip or group that does not exist is logged as an error naming the object.
    static void Reflect(TypeBuilder<SoundSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId Voice;
        float Scale;
    };
    void ResolveLoaded();
    bool CanPlay(const char* what) const;
    void Register();
    VoiceParams Params(float scale, bool loop) const;
    void PruneOneShots() const;

    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _output;
    bool _loop = false;
    float _volume = 1;
    float _pitch = 1;
    bool _playOnAwake = true;
    VoiceId _voice = 0;
    mutable std::vector<OneShot> _oneShots;
    bool _paused = false;
    bool _registered = false;
    // As read from content; resolved by ResolveLoaded.
    std::string _clipName;
    Ref<AudioMixer> _mixer;
    std::string _groupName;
};

} // namespace engine
