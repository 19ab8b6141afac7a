/*
 * Keeps the owner's wish for sound, held in _shouldPlaying, apart from whether the source is
 * sounding now. Play and Pause record the wish whatever the audio setting says. For a looped
 * player, OnSettingsChanged then brings the source in line with both the wish and the setting.
 */
#include "game/world/AudioPlayer.h"

#include "game/core/GameSettings.h"

namespace game {

void AudioPlayer::Reflect(engine::TypeBuilder<AudioPlayer>& t) {
    t.Field("_audio", &AudioPlayer::_audio)
        .Field("_playOnEnable", &AudioPlayer::_playOnEnable)
        .Field("_isLooped", &AudioPlayer::_isLooped);
}

void AudioPlayer::OnEnable() {
    if (_isLooped) GameSettings::OnSettingsChanged.Add(this, &AudioPlayer::OnSettingsChanged);
    if (_playOnEnable) Play();
}

void AudioPlayer::OnDisable() {
    if (_isLooped) GameSettings::OnSettingsChanged.Remove(this, &AudioPlayer::OnSettingsChanged);
}

bool AudioPlayer::IsSourcePlaying() const {
    engine::SoundSource* source = _audio.Get();
    return source && source->IsPlaying();
}

void AudioPlayer::Play() {
    _shouldPlaying = true;
    if (engine::SoundSource* source = _audio.Get(); source && GameSettings::IsAudioOn()) source->Play();
}

void AudioPlayer::Pause() {
    _shouldPlaying = false;
    if (IsSourcePlaying()) _audio->Stop();
}

void AudioPlayer::OnSettingsChanged() {
    if (GameSettings::IsAudioOn() && _shouldPlaying) {
        if (!IsSourcePlaying()) Play();
    } else if (IsSourcePlaying()) {
        // Unlike Pause, this leaves the wish set, so switching audio on again can restart the
        // source.
        _audio->Stop();
    }
}

} // namespace game
