#pragma once
// SoundSettings: one sound as configuration gives it, a clip and the mixer group it plays
// through. A plain record inside the component that plays it (not a component).
//
// Content: {"_clip": "TokenPickup", "_mixer": {"asset": "audio/GameMixer"}, "_mixerGroup": "Sfx"}:
// a clip name under content/audio (no extension), the mixer asset and a group of that mixer. Both
// are looked up when the record is read; a clip or group that does not exist is logged as an
// error naming the file and JSON path, and reads as none (no clip: nothing plays; no group: the
// master output).
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"

namespace ZorvikGames::Settings {

class SoundSettings {
public:
    SoundSettings() = default;
    SoundSettings(engine::AudioClip* clip, engine::AudioMixerGroup* mixerGroup)
        : _clip(clip), _mixerGroup(mixerGroup) {}

    engine::AudioClip* Clip() const { return _clip.Get(); }
    engine::AudioMixerGroup* MixerGroup() const { return _mixerGroup.Get(); }

    static void Reflect(engine::TypeBuilder<SoundSettings>& t);

private:
    void ResolveLoaded();

    engine::Ref<engine::AudioClip> _clip;
    engine::Ref<engine::AudioMixerGroup> _mixerGroup;
    // As read from content.
    std::string _clipName;
    engine::Ref<engine::AudioMixer> _mixer;
    std::string _groupName;
};

} // namespace ZorvikGames::Settings
