#pragma once
// BaseAudio: the base of the one-shot sound components (the token stack's sounds). Subclasses
// play their SoundSettings through Play, on the one audio source the base holds.
//
// Play obeys the audio switch at the moment it is asked: a sound asked for while audio is off is
// dropped, never queued for later. The source must be set in content (checked when it loads).
#include "engine/audio/SoundSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/loop/Behaviour.h"
#include "game/world/SoundSettings.h"

namespace game {

class BaseAudio : public engine::Behaviour {
public:
    // Content field: "_audioSource" (required).
    static void Reflect(engine::TypeBuilder<BaseAudio>& t);
    engine::SoundSource* AudioSource() const { return _audioSource.Get(); }

protected:
    BaseAudio() = default;
    // Only while audio is on: routes the source to the sound's mixer group, then plays the clip
    // once on it, over whatever the source is already playing.
    void Play(const ZorvikGames::Settings::SoundSettings& soundSettings);

private:
    void CheckLoaded();

    engine::Ref<engine::SoundSource> _audioSource;
};

} // namespace game
