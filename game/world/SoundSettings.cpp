/*
 * Turns the names read from content into a clip and a mixer group once the record is loaded. A
 * failed lookup is logged and leaves that part null, so loading goes on.
 */
#include "game/world/SoundSettings.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/LoadCheck.h"
#include "engine/core/Log.h"

namespace ZorvikGames::Settings {

void SoundSettings::Reflect(engine::TypeBuilder<SoundSettings>& t) {
    t.Field("_clip", &SoundSettings::_clipName)
        .Field("_mixer", &SoundSettings::_mixer)
        .Field("_mixerGroup", &SoundSettings::_groupName)
        .OnLoaded(&SoundSettings::ResolveLoaded);
}

void SoundSettings::ResolveLoaded() {
    _clip = engine::AudioClipLibrary::Get(_clipName);
    if (!_clip)
        engine::Log::Error("{0}._clip: no audio clip '{1}' in {2}; the sound stays silent",
                           engine::LoadCheckLocation(), _clipName, engine::AudioClipLibrary::Root());
    // Cleared first so that an empty group name, which is a valid choice and logs nothing, ends
    // with no group.
    _mixerGroup = nullptr;
    if (_groupName.empty()) return;
    engine::AudioMixer* mixer = _mixer.Get();
    // A group name given without a mixer also ends as null and is logged, with "(none)" as the
    // mixer's name.
    _mixerGroup = mixer ? mixer->FindGroup(_groupName) : nullptr;
    if (!_mixerGroup)
        engine::Log::Error(
            "{0}._mixerGroup: '{1}' is not a group of mixer '{2}'; the sound plays to the master output",
            engine::LoadCheckLocation(), _groupName, mixer ? mixer->Name() : std::string("(none)"));
}

} // namespace ZorvikGames::Settings
