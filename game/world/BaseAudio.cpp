/*
 * Plays one-shot clips on a shared source, subject to the audio setting.
 */
#include "game/world/BaseAudio.h"

#include "game/core/GameSettings.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void BaseAudio::Reflect(engine::TypeBuilder<BaseAudio>& t) {
    t.Field("_audioSource", &BaseAudio::_audioSource).OnLoaded(&BaseAudio::CheckLoaded);
}

void BaseAudio::CheckLoaded() {
    if (!_audioSource) FailLoadCheck(*this, "_audioSource", "the sound component has no audio source");
}

void BaseAudio::Play(const ZorvikGames::Settings::SoundSettings& soundSettings) {
    if (!GameSettings::IsAudioOn()) return;
    // Fetched only after the audio check, so a missing source is not reported while audio is off.
    engine::SoundSource& source = RequiredPart(_audioSource, *this, TypeName().c_str(), "audio source");
    // Set for each sound, because the source still carries the previous sound's group.
    source.SetOutputGroup(soundSettings.MixerGroup());
    source.PlayOneShot(soundSettings.Clip());
}

} // namespace game
