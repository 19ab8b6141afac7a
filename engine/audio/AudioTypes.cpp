/*
 * Ties the JSON keys of the audio types to their members and registers those types for loading.
 * The Reflect functions bind private members directly, so values from content bypass the setters.
 * The OnLoaded hooks make up for that: the mixer runs Rebuild, and a source turns its clip and
 * group names into the references it plays through.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/LoadCheck.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MixerGroupSpec::Reflect(TypeBuilder<MixerGroupSpec>& t) {
    t.Field("Name", &MixerGroupSpec::Name)
        .Field("Parent", &MixerGroupSpec::Parent)
        .Field("VolumeDb", &MixerGroupSpec::VolumeDb)
        .Field("Pitch", &MixerGroupSpec::Pitch);
}

void MixerParameterSpec::Reflect(TypeBuilder<MixerParameterSpec>& t) {
    t.Field("Name", &MixerParameterSpec::Name)
        .Field("Group", &MixerParameterSpec::Group)
        .Field("Target", &MixerParameterSpec::Target);
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("Groups", &AudioMixer::_authoredGroups)
        .Field("Exposed", &AudioMixer::_authoredExposed)
        .OnLoaded(&AudioMixer::Rebuild);
}

void SoundSource::Reflect(TypeBuilder<SoundSource>& t) {
    t.Field("Clip", &SoundSource::_clipName)
        .Field("Mixer", &SoundSource::_mixer)
        .Field("OutputGroup", &SoundSource::_groupName)
        .Field("Loop", &SoundSource::_loop)
        .Field("Volume", &SoundSource::_volume)
        .Field("Pitch", &SoundSource::_pitch)
        .Field("PlayOnAwake", &SoundSource::_playOnAwake)
        .OnLoaded(&SoundSource::ResolveLoaded);
}

void SoundSource::ResolveLoaded() {
    // Passing the loaded values through their own setters applies the clamps: a Volume of 1.5 in
    // content becomes 1.
    SetVolume(_volume);
    SetPitch(_pitch);
    if (!_clipName.empty()) {
        const std::string where = LoadCheckLocation();
        // The field name is added only to a location that exists; an empty one is passed on
        // unchanged.
        _clip = AudioClipLibrary::Get(_clipName, where.empty() ? where : where + ".Clip");
    }
    // No group name is a valid choice, not an error, and leaves the output as it is.
    if (_groupName.empty()) return;
    AudioMixer* mixer = _mixer.Get();
    AudioMixerGroup* group = mixer ? mixer->FindGroup(_groupName) : nullptr;
    if (!group)
        Log::Error("SoundSource on '{0}': output group '{1}' is not a group of mixer '{2}'; playing to the "
                   "master output",
                   IsAttached() ? GetSceneObject().Path() : std::string("?"), _groupName,
                   mixer ? mixer->Name() : std::string("(none)"));
    // After a failed lookup this stores null, which Params treats as gain 1 and pitch 1.
    _output = group;
}

void RegisterAudioTypes(TypeRegistry& r) {
    // These strings are the spellings registered for the enum's values.
    r.RegisterEnum<MixerParameterTarget>(
        {{"Volume", MixerParameterTarget::Volume}, {"Pitch", MixerParameterTarget::Pitch}});
    r.RegisterAsset<AudioMixer>();
    r.RegisterComponent<SoundSource>();
    r.RegisterComponent<AudioListener>();
}

} // namespace engine
