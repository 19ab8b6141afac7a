/*
 * Turns a source's settings into VoiceParams for the engine's voices: one main voice, where id 0
 * means none, and a list of one-shots. Most setters change a field and call SyncVoices, which
 * sends fresh parameters to all of them; the audio system makes the same call, so group changes
 * arrive without the source being told. Playing or enabling registers the source with that system,
 * and disabling stops its voices and takes it out.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

// Voice ids, one-shots and the paused and registered flags are left out on purpose. A shared id
// would let one source stop the other's sound, and a copied registered flag would make Register
// skip the new source.
SoundSource::SoundSource(const SoundSource& other)
    : Component(other), _clip(other._clip), _output(other._output), _loop(other._loop),
      _volume(other._volume), _pitch(other._pitch), _playOnAwake(other._playOnAwake),
      _clipName(other._clipName), _mixer(other._mixer), _groupName(other._groupName) {
}

SoundSource::~SoundSource() {
    // A source freed without being disabled (never attached) must not leave voices behind.
    AudioEngine& engine = AudioEngine::Instance();
    if (_voice) engine.Stop(_voice);
    for (const OneShot& o : _oneShots)
        engine.Stop(o.Voice);
}

void SoundSource::SetOutputGroup(AudioMixerGroup* group) {
    _output = group;
    SyncVoices();
}
void SoundSource::SetLoop(bool loop) {
    _loop = loop;
    SyncVoices();
}
void SoundSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    SyncVoices();
}
void SoundSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.0f, 3.0f);
    SyncVoices();
}

VoiceParams SoundSource::Params(float scale, bool loop) const {
    VoiceParams p;
    const AudioMixerGroup* group = _output.Get();
    // Volume 0.5, scale 0.5 and a group at -20 dB give 0.5 * 0.5 * 0.1 = 0.025.
    p.Gain = _volume * scale * (group ? group->EffectiveGain() : 1.0f);
    p.Pitch = _pitch * (group ? group->EffectivePitch() : 1.0f);
    p.Loop = loop;
    p.Paused = _paused;
    return p;
}

bool SoundSource::CanPlay(const char* what) const {
    // The attachment test comes first, so the scene object is asked for only when there is one.
    if (IsAttached() && IsEnabled() && GetSceneObject().ActiveInHierarchy()) return true;
    Log::Warning("SoundSource.{0} on '{1}': the source is disabled or its object inactive; nothing plays",
                 what, IsAttached() ? GetSceneObject().Path() : std::string("(unattached)"));
    return false;
}

void SoundSource::Register() {
    if (_registered) return;
    GetScene().EnsureSystem<AudioSystem>().Add(this);
    _registered = true;
}

void SoundSource::Play() {
    if (!CanPlay("Play")) return;
    AudioEngine& engine = AudioEngine::Instance();
    // The old voice is stopped before its id is overwritten; otherwise it would sound on with
    // nothing left to stop it.
    if (_voice) engine.Stop(_voice);
    _voice = 0;
    // Must be cleared before Params runs below, or the new voice would start paused.
    _paused = false;
    SyncVoices(); // one-shots that were paused resume with the new play
    if (AudioClip* clip = _clip.Get()) _voice = engine.Start(clip->Data(), Params(1, _loop));
    Register();
}

void SoundSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) return;
    PruneOneShots();
    // Only negative scales are corrected; a scale above 1 is kept and makes the one-shot louder
    // than the source's volume.
    const float scale = std::max(volumeScale, 0.0f);
    // Params also carries the paused flag, so a one-shot started on a paused source is held until
    // UnPause or Play.
    const VoiceId v = AudioEngine::Instance().Start(clip->Data(), Params(scale, false));
    if (v) _oneShots.push_back({v, scale});
    Register();
}

void SoundSource::Stop() {
    AudioEngine& engine = AudioEngine::Instance();
    if (_voice) engine.Stop(_voice);
    _voice = 0;
    for (const OneShot& o : _oneShots)
        engine.Stop(o.Voice);
    _oneShots.clear();
    _paused = false;
}

void SoundSource::Pause() {
    _paused = true;
    SyncVoices();
}

void SoundSource::UnPause() {
    _paused = false;
    SyncVoices();
}

// Drops one-shots the engine no longer reports as active. It runs from PlayOneShot and the const
// IsPlaying, which is why the list is mutable.
void SoundSource::PruneOneShots() const {
    AudioEngine& engine = AudioEngine::Instance();
    std::erase_if(_oneShots, [&](const OneShot& o) { return !engine.IsActive(o.Voice); });
}

bool SoundSource::IsPlaying() const {
    if (_paused) return false;
    AudioEngine& engine = AudioEngine::Instance();
    // The id stays set after a clip ends by itself, so a nonzero id alone does not prove that it
    // sounds.
    if (_voice && engine.IsActive(_voice)) return true;
    PruneOneShots();
    return !_oneShots.empty();
}

float SoundSource::Time() const {
    return _voice ? float(AudioEngine::Instance().Position(_voice)) : 0.0f;
}

void SoundSource::SyncVoices() {
    AudioEngine& engine = AudioEngine::Instance();
    if (_voice) engine.Set(_voice, Params(1, _loop));
    for (const OneShot& o : _oneShots)
        engine.Set(o.Voice, Params(o.Scale, false));
}

void SoundSource::OnEnable() {
    Register();
    // Play registers again, which the flag turns into a no-op.
    if (_playOnAwake && _clip) Play();
}

void SoundSource::OnDisable() {
    Stop();
    // The scene is asked only if this source joined its system, and that system may already be
    // gone.
    if (_registered)
        if (auto* s = GetScene().GetSystem<AudioSystem>()) s->Remove(this);
    _registered = false;
}

} // namespace engine
